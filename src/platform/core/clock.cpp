#include "clock.h"

#include <QDateTime>

namespace platform {

namespace {

class SystemClock : public Clock
{
public:
    TDateTime now() const override
    {
        return TDateTime::fromQDateTime(QDateTime::currentDateTime());
    }
};

const SystemClock systemClock;
const Clock* current = &systemClock;

} // namespace

const Clock& clock()
{
    return *current;
}

TDateTime Now()
{
    return current->now();
}

TDateTime Date()
{
    return current->now().datePart();
}

FixedClock::FixedClock(TDateTime at) : m_at(at), m_previous(current)
{
    current = this;
}

FixedClock::~FixedClock()
{
    current = m_previous;
}

} // namespace platform
