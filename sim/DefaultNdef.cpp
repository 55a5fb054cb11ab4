#include "sim/DefaultNdef.h"

#include "sim/NdefEncoding.h"

namespace sim {

Bytes DefaultNdef()
{
    return NdefMessageTlv(NdefUriRecord(DefaultNdefUri));
}

void WriteDefaultNdef(UltralightMemory& memory)
{
    WriteNdefMessage(memory, NdefUriRecord(DefaultNdefUri));
}

} // namespace sim
