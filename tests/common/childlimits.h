#pragma once
// Children that run an action where memory or the disk is short: what a test needs to show that
// a drawing stays within a budget or that a file survives a full disk.

#include <QtCore/QString>

#include <functional>

namespace vantrel::test {

/// Runs the action in a forked child with at most maxBytes more address space than the process
/// had when it forked. The action's result: 1 for true, 0 for false, -1 when the child did not
/// end normally (a failed allocation it did not survive).
int RunWithAddressSpace(long long maxBytes, const std::function<bool()>& action);

/// Runs the action in a forked child that sees a disk of maxBytes mounted on the folder (a
/// private mount that nobody else sees), as a full disk stops writes part-way. The action's
/// result as above; -2 when no such disk can be made here (no mount namespaces).
int RunOnSmallDisk(const QString& folder, long long maxBytes, const std::function<bool()>& action);

} // namespace vantrel::test
