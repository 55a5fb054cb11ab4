#include "readerconfig/EepromRestore.h"

RestorePlan PlanEepromRestore(ReaderCommands& reader, std::uint64_t fileSize, ByteView file,
                              const TransferProgress& progress)
{
    RestorePlan plan;
    plan.fileSize = fileSize;
    if (fileSize != EepromSize || file.size() != EepromSize)
        return plan;
    plan.wanted.assign(file.begin(), file.end());
    EepromTransfer read = ReadEeprom(reader, progress);
    if (!read.ok) {
        plan.refusal = RestoreRefusal::ReadFailed;
        plan.failedAt = read.failedAt;
        return plan;
    }
    plan.current = std::move(read.image);
    plan.differing = CountDifferences(plan.current, plan.wanted);
    plan.refusal = plan.differing == 0 ? RestoreRefusal::NothingToWrite : RestoreRefusal::None;
    return plan;
}

EepromTransfer RunEepromRestore(ReaderCommands& reader, const RestorePlan& plan,
                                const TransferProgress& progress)
{
    return WriteEepromDifferences(reader, plan.current, plan.wanted, progress);
}
