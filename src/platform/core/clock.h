#pragma once

#include "tdatetime.h"

namespace platform {

// Where "now" comes from. The system clock by default; tests install a fixed one.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual TDateTime now() const = 0;
};

// The clock every routine reads.
const Clock& clock();
TDateTime Now();
TDateTime Date(); // today at midnight

// Installs a clock for as long as the object lives (tests), then puts the previous one back.
class FixedClock : public Clock
{
public:
    explicit FixedClock(TDateTime at);
    ~FixedClock() override;
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    TDateTime now() const override { return m_at; }
    void set(TDateTime at) { m_at = at; }
    void advance(double days) { m_at += days; }

private:
    TDateTime m_at;
    const Clock* m_previous;
};

} // namespace platform
