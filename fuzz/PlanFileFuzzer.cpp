// Feeds arbitrary bytes to the plan file's reader. Whatever the bytes, the
// reader gives plans or a message and never crashes; plans it gives are
// within the file's bounds, and written again they read back the same.

#include "ui/planning/PlanFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Violated(const char* what) {
    std::fprintf(stderr, "violated: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto read = ReadPlanFile(bytes, QStringLiteral("fuzz.zomeruka.json"));
    if (const QString* message = std::get_if<QString>(&read)) {
        if (!message->startsWith(QStringLiteral("「fuzz.zomeruka.json」を開けません。")))
            Violated("a message that does not name the file");
        return 0;
    }
    const auto& plans = std::get<std::vector<PlanText>>(read);
    if (plans.empty() || plans.size() > static_cast<std::size_t>(MaxPlans))
        Violated("a number of plans out of bounds");
    for (const PlanText& plan : plans) {
        if (plan.Name.isEmpty() || plan.FirstBonusMonth < 1 || plan.FirstBonusMonth > 12 ||
            plan.SecondBonusMonth < 1 || plan.SecondBonusMonth > 12 || plan.TermMonths < 0 ||
            plan.TermMonths > 11)
            Violated("a field out of bounds");
    }
    const auto again = ReadPlanFile(WritePlanFile(plans), QStringLiteral("again"));
    const auto* reread = std::get_if<std::vector<PlanText>>(&again);
    if (reread == nullptr || *reread != plans)
        Violated("plans that do not read back as written");
    return 0;
}
