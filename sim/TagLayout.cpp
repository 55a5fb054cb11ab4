#include "sim/TagLayout.h"

#include <algorithm>

namespace sim {

namespace {

constexpr std::array<std::uint8_t, 4> Zero = {0x00, 0x00, 0x00, 0x00};
constexpr std::array<std::uint8_t, 4> Cfg0 = {0x04, 0x00, 0x00, 0xFF}; // mirror off, AUTH0 off
constexpr std::array<std::uint8_t, 4> Ev1Cfg0 = {0x00, 0x00, 0x00, 0xFF};
constexpr std::array<std::uint8_t, 4> Cfg1 = {0x00, 0x05, 0x00, 0x00};
constexpr std::array<std::uint8_t, 4> DynamicLock = {0x00, 0x00, 0x00, 0xBD};

constexpr std::array<std::uint8_t, 4> Pwd = {0xFF, 0xFF, 0xFF, 0xFF};

constexpr ConfigPage Ntag213Config[] = {
    {0x29, Cfg0, false}, {0x2A, Cfg1, false}, {0x2B, Pwd, true}, {0x2C, Zero, true}};
constexpr ConfigPage Ntag215Config[] = {
    {0x83, Cfg0, false}, {0x84, Cfg1, false}, {0x85, Pwd, true}, {0x86, Zero, true}};
constexpr ConfigPage Ntag216Config[] = {
    {0xE3, Cfg0, false}, {0xE4, Cfg1, false}, {0xE5, Pwd, true}, {0xE6, Zero, true}};
constexpr ConfigPage Ev1Small[] = {
    {0x10, Ev1Cfg0, false}, {0x11, Cfg1, false}, {0x12, Pwd, true}, {0x13, Zero, true}};
constexpr ConfigPage Ev1Large[] = {
    {0x25, Ev1Cfg0, false}, {0x26, Cfg1, false}, {0x27, Pwd, true}, {0x28, Zero, true}};
// Counter, AUTH0 (0x30: no page protected), AUTH1, the four key pages with
// the key as delivered ("BREAKMEIFYOUCAN!").
constexpr ConfigPage UltralightCConfig[] = {
    {0x29, Zero, false},
    {0x2A, {0x30, 0x00, 0x00, 0x00}, false},
    {0x2B, Zero, false},
    {0x2C, {0x42, 0x52, 0x45, 0x41}, false},
    {0x2D, {0x4B, 0x4D, 0x45, 0x49}, false},
    {0x2E, {0x46, 0x59, 0x4F, 0x55}, false},
    {0x2F, {0x43, 0x41, 0x4E, 0x21}, false},
};

using L = LockScheme;
using P = Protection;
constexpr TagLayout Layouts[] = {
    {CardKind::Ultralight, 16, 16, Zero, -1, L::None, 0, false, Zero, {}, P::None, false},
    {CardKind::Ntag213,
     45,
     45,
     {0xE1, 0x10, 0x12, 0x00},
     0x28,
     L::PerBit,
     2,
     true,
     DynamicLock,
     Ntag213Config,
     P::Password,
     true},
    {CardKind::Ntag215,
     135,
     135,
     {0xE1, 0x10, 0x3E, 0x00},
     0x82,
     L::PerBit,
     16,
     true,
     DynamicLock,
     Ntag215Config,
     P::Password,
     true},
    {CardKind::Ntag216,
     231,
     231,
     {0xE1, 0x10, 0x6D, 0x00},
     0xE2,
     L::PerBit,
     16,
     true,
     DynamicLock,
     Ntag216Config,
     P::Password,
     true},
    {CardKind::UltralightEv1Small, 20, 20, Zero, -1, L::None, 0, false, Zero, Ev1Small, P::Password,
     false},
    {CardKind::UltralightEv1Large, 41, 41, Zero, 0x24, L::PerBit, 2, true, DynamicLock, Ev1Large,
     P::Password, false},
    {CardKind::UltralightC, 48, 44, Zero, 0x28, L::UltralightC, 4, false, Zero, UltralightCConfig,
     P::TripleDes, false},
};

} // namespace

const TagLayout* TagLayoutOf(CardKind kind)
{
    const auto* row = std::find_if(std::begin(Layouts), std::end(Layouts),
                                   [kind](const TagLayout& l) { return l.kind == kind; });
    return row == std::end(Layouts) ? nullptr : row;
}

int FirstConfigPage(const TagLayout& layout)
{
    return layout.config.empty() ? layout.pages : layout.config.front().page;
}

} // namespace sim
