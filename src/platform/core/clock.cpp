#include "clock.h"

#include <QDateTime>

#include <limits>

namespace platform {

namespace {

// The local time, with the zone's offset asked for at most once a second: asking for it reads the
// zone files, which a run that stamps every row would otherwise do thousands of times a second.
class SystemClock : public Clock
{
public:
    TDateTime now() const override
    {
        thread_local bool leido = false;
        thread_local qint64 desde = 0;
        thread_local qint64 desfase = 0;
        const qint64 utc = QDateTime::currentMSecsSinceEpoch();
        if (!leido || utc - desde >= 1000 || utc < desde) {
            leido = true;
            desfase = qint64(QDateTime::fromMSecsSinceEpoch(utc).offsetFromUtc()) * 1000;
            desde = utc;
        }
        const qint64 local = utc + desfase;
        constexpr qint64 msPorDia = 86400000;
        // Day 0 is 30 December 1899, 25569 days before the Unix epoch.
        const qint64 dia = local >= 0 ? local / msPorDia : (local - msPorDia + 1) / msPorDia;
        const qint64 ms = local - dia * msPorDia;
        return TDateTime(static_cast<double>(dia + 25569) +
                         static_cast<double>(ms) / static_cast<double>(msPorDia));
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
