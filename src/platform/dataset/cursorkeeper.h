#pragma once

#include "clientdataset.h"

namespace platform::dataset {

// disableControls for the length of a scope: enableControls on every way out.
class ControlsDisabled
{
public:
    explicit ControlsDisabled(SClientDataSet& ds) : m_ds(ds) { m_ds.disableControls(); }
    ~ControlsDisabled() { m_ds.enableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    SClientDataSet& m_ds;
};

// While a dataset is walked (an export, a report): its controls stay still, and afterwards the
// cursor is back on the record it was on and the controls show it again.
class CursorKeeper
{
public:
    explicit CursorKeeper(SClientDataSet& ds) : m_ds(ds), m_recNo(ds.recNo()), m_controls(ds) {}
    // The cursor goes back before m_controls lets the controls show it.
    ~CursorKeeper()
    {
        try {
            if (m_recNo > 0 && m_recNo <= m_ds.recordCount())
                m_ds.setRecNo(m_recNo);
        } catch (...) { // the walk's own failure is the one the user is told
        }
    }
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;

private:
    SClientDataSet& m_ds;
    int m_recNo;
    ControlsDisabled m_controls;
};

} // namespace platform::dataset
