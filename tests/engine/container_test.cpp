/*
 * Checks that a container makes each bound type once, on first use, with its dependencies resolved
 * on the way, and that a request it cannot satisfy throws. The fake clock counts its constructions
 * and the report exposes the clock it was given, so sharing can be proved by count and by address.
 */
#include "engine/container.hpp"

#include <gtest/gtest.h>

namespace purrlens {
namespace {

struct IClock {
    virtual ~IClock() = default;
    virtual int Now() = 0;
};
struct FixedClock final : IClock {
    FixedClock() { ++made; }
    int Now() override { return 7; }
    static inline int made = 0;
};
struct IReport {
    virtual ~IReport() = default;
    virtual int Value() = 0;
};
struct Report final : IReport {
    explicit Report(IClock& c) : clock(c) {}
    int Value() override { return clock.Now() * 2; }
    IClock& clock;
};

TEST(ContainerTest, BindsSingleInstancesMadeOnFirstUseWithTheirDependencies) {
    FixedClock::made = 0;
    Container c;
    c.Bind<IReport, Report, IClock>();
    c.Bind<IClock, FixedClock>();
    EXPECT_EQ(FixedClock::made, 0);  // nothing is made before it is asked for
    IReport& a = c.Resolve<IReport>();
    IReport& b = c.Resolve<IReport>();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.Value(), 14);
    EXPECT_EQ(&static_cast<Report&>(a).clock, &c.Resolve<IClock>());
    EXPECT_EQ(FixedClock::made, 1);
}

TEST(ContainerTest, UnboundAndCyclicRequestsFailClearly) {
    Container c;
    EXPECT_THROW(c.Resolve<IClock>(), ContainerError);
    // The factory asks for the very type it is making, so the container has to notice the cycle
    // and throw instead of recursing without end.
    c.BindSingle<IClock>([](Container& self) -> std::shared_ptr<IClock> {
        self.Resolve<IClock>();
        return nullptr;
    });
    EXPECT_THROW(c.Resolve<IClock>(), ContainerError);
}

}  // namespace
}  // namespace purrlens
