/*
 * Supplies schedule hooks whose only effect is to stop a run after a set number of months. The row
 * callbacks only keep the row address observable, so their calls are not optimised away.
 */
#include "NoHooks.h"

#include <benchmark/benchmark.h>

namespace {

class Silent : public loan::ScheduleHooks {
public:
    explicit Silent(std::int64_t months) : months_(months) {}
    bool PollInterrupt(std::int64_t row) override { return row > months_; }
    void RowComputed(const loan::ScheduleRow& row) override { benchmark::DoNotOptimize(&row); }
    std::int32_t SecondBonusMonth() override { return 12; }
    std::int32_t FirstBonusMonth() override { return 7; }
    void PaymentDecided(const loan::ScheduleRow& row) override { benchmark::DoNotOptimize(&row); }

private:
    std::int64_t months_;
};

} // namespace

// The object is a function-local static, so the month count from the first call holds for every
// later call.
loan::ScheduleHooks& NoHooks(std::int64_t months) {
    static Silent hooks(months);
    return hooks;
}
