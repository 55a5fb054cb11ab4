#pragma once

#include <vector>

// The 183 addresses of a full configuration read, in wire order.
inline std::vector<int> FullReadOrder()
{
    std::vector<int> order;
    for (int a = 264; a < 344; ++a)
        order.push_back(a);
    const int screenLines[] = {344, 360, 408, 424, 376, 392};
    for (int k = 0; k < 16; ++k)
        for (int line : screenLines)
            order.push_back(line + k);
    for (int line : screenLines)
        order.push_back(line);
    order.push_back(256);
    return order;
}
