#pragma once

#include "clientdataset.h"

namespace platform::dataset {

// While a dataset is walked (an export, a report): its controls stay still, and afterwards the
// cursor is back on the record it was on and the controls show it again.
class CursorKeeper
{
public:
    explicit CursorKeeper(SClientDataSet& ds) : m_ds(ds), m_recNo(ds.recNo())
    {
        m_ds.disableControls();
    }
    ~CursorKeeper()
    {
        try {
            if (m_recNo > 0 && m_recNo <= m_ds.recordCount())
                m_ds.setRecNo(m_recNo);
        } catch (...) { // the walk's own failure is the one the user is told
        }
        m_ds.enableControls();
    }
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;

private:
    SClientDataSet& m_ds;
    int m_recNo;
};

} // namespace platform::dataset
