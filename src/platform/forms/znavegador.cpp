/*
 * Turns button clicks into dataset actions and enables the buttons that fit the dataset's state.
 * BtnClick() runs act() inside guarded(), emits clicked only if that succeeded, and refreshes the
 * buttons either way. The data source's signals lead to the same refresh, so the bar also follows
 * changes made outside it. A NavigateBtn value is the position in the button array, the hint lists
 * and the table of enabled states, so all of these must keep the enum's order.
 */
#include "znavegador.h"

#include "appcontext.h"
#include "formsmessages.h"
#include "prompts.h"

#include <QHBoxLayout>
#include <QStyle>

#include <algorithm>
#include <cstddef>

namespace platform::forms {

using dataset::SClientDataSet;

namespace {

QStyle::StandardPixmap iconOf(NavigateBtn index)
{
    switch (index) {
    case nbFirst:
        return QStyle::SP_MediaSkipBackward;
    case nbPrior:
        return QStyle::SP_MediaSeekBackward;
    case nbNext:
        return QStyle::SP_MediaSeekForward;
    case nbLast:
        return QStyle::SP_MediaSkipForward;
    case nbInsert:
        return QStyle::SP_FileDialogNewFolder;
    case nbDelete:
        return QStyle::SP_TrashIcon;
    case nbEdit:
        return QStyle::SP_FileDialogDetailedView;
    case nbPost:
        return QStyle::SP_DialogApplyButton;
    case nbCancel:
        return QStyle::SP_DialogCancelButton;
    case nbRefresh:
        return QStyle::SP_BrowserReload;
    case nbApplyUpdates:
        return QStyle::SP_DialogSaveButton;
    case nbCancelUpdates:
        return QStyle::SP_DialogDiscardButton;
    }
    return QStyle::SP_CustomBase;
}

} // namespace

TNavButton::TNavButton(NavigateBtn index, QWidget* parent) : QToolButton(parent), m_index(index)
{
    setAutoRaise(true);
    // A click leaves the keyboard focus where it was, for instance in the field being typed in.
    setFocusPolicy(Qt::NoFocus);
    setIcon(style()->standardIcon(iconOf(index)));
}

TZNavegador::TZNavegador(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const auto index = static_cast<NavigateBtn>(i);
        auto* b = new TNavButton(index, this);
        m_buttons[i] = b;
        layout->addWidget(b);
        // The index is captured by value, since the loop's variable is gone by the time of a
        // click.
        connect(b, &QToolButton::clicked, this, [this, index] { BtnClick(index); });
    }
    setFixedHeight(28);
    // Both calls go through the whole button array, so they must come after the loop that fills
    // it.
    setHints({});
    updateButtons();
}

void TZNavegador::setDataSource(TDataSource* source)
{
    // Keeps a replaced source from still refreshing this bar. If the source was destroyed, the
    // pointer is already null and Qt has dropped its connections.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &TDataSource::dataChange, this, &TZNavegador::updateButtons);
        connect(m_source, &TDataSource::stateChange, this, &TZNavegador::updateButtons);
        connect(m_source, &TDataSource::dataSetChanged, this, &TZNavegador::updateButtons);
    }
    updateButtons();
}

QList<NavigateBtn> TZNavegador::VisibleButtons() const
{
    QList<NavigateBtn> shown;
    // isHidden() rather than isVisible(), which is false for every button as long as the bar
    // itself is not on screen.
    for (TNavButton* b : m_buttons)
        if (!b->isHidden())
            shown << b->index();
    return shown;
}

void TZNavegador::setVisibleButtons(const QList<NavigateBtn>& buttons)
{
    for (TNavButton* b : m_buttons)
        b->setHidden(!buttons.contains(b->index()));
}

void TZNavegador::setHints(const QStringList& hints)
{
    m_hints = hints;
    const QStringList ours = msg::navegadorHints();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const auto at = static_cast<qsizetype>(i);
        const QString given = at < hints.size() ? hints.at(at) : QString();
        // With the hints "Start" and "", the first button shows "Start", while the second and
        // those past the end of the list show ours. Our list needs an entry for every button,
        // because at() does not allow an index beyond the end.
        m_buttons[i]->setToolTip(given.isEmpty() ? ours.at(at) : given);
    }
}

void TZNavegador::BtnClick(NavigateBtn index)
{
    if (guarded(this, [&] { act(index); }))
        Q_EMIT clicked(index);
    // Needed after a failure too: a refresh that closed the dataset and could not open it again
    // has changed what is possible.
    updateButtons();
}

void TZNavegador::act(NavigateBtn index)
{
    SClientDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    if (!ds)
        return;
    switch (index) {
    case nbFirst:
        ds->first();
        break;
    case nbPrior:
        ds->prior();
        break;
    case nbNext:
        ds->next();
        break;
    case nbLast:
        ds->last();
        break;
    case nbInsert:
        ds->insert();
        break;
    case nbDelete:
        // A No throws rather than returns, so that clicked is not emitted for a record that was
        // kept.
        if (m_confirmDelete && !prompts().question(msg::tituloConfirmar(), msg::borrarRegistro()))
            throw platform::EAbort();
        ds->remove();
        break;
    case nbEdit:
        ds->edit();
        break;
    case nbPost:
        ds->post();
        break;
    case nbCancel:
        ds->cancel();
        break;
    case nbRefresh: {
        // Reads the rows again and comes back to the same place, as near as the new rows allow.
        const int at = ds->recNo();
        ds->close();
        ds->open();
        // The place is a position, not a key: from record 5, with only 3 rows read back, it goes
        // to record 3. If rows were added or removed before it, a different record may stand
        // there.
        if (at > 0 && !ds->isEmpty())
            ds->setRecNo(std::min(at, ds->recordCount()));
        break;
    }
    case nbApplyUpdates:
        ds->applyUpdates(0);
        break;
    case nbCancelUpdates:
        ds->cancelUpdates();
        break;
    }
}

void TZNavegador::updateButtons()
{
    SClientDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    // Every flag below starts from this one, so a missing or closed dataset turns all the buttons
    // off and is not asked anything further.
    const bool active = ds && ds->active();
    const bool browsing = active && ds->state() == SClientDataSet::State::Browse;
    const bool editing = active && !browsing;
    const bool hasRecord = active && !ds->isEmpty();
    const bool canModify = active && !ds->readOnly();
    // With three records, record 1 allows only next and last, record 3 only first and prior. A
    // single record allows none of the four.
    const bool notFirst = browsing && hasRecord && ds->recNo() > 1;
    const bool notLast = browsing && hasRecord && ds->recNo() < ds->recordCount();
    // Refresh closes the dataset and opens it again, so it is offered only where a command or a
    // provider is named to read from.
    const bool reads = active && (!ds->commandText().isEmpty() || !ds->providerName().isEmpty());
    const bool pending = active && ds->changeCount() > 0;
    // Delete and cancel updates do not ask for the browse state, so they stay available during an
    // edit; apply updates waits until the record is posted or cancelled.
    const std::array<bool, kNavButtonCount> enabled{
        notFirst,                           // first
        notFirst,                           // prior
        notLast,                            // next
        notLast,                            // last
        canModify && browsing,              // insert
        canModify && hasRecord,             // delete
        canModify && browsing && hasRecord, // edit
        editing,                            // post
        editing,                            // cancel
        reads && browsing,                  // refresh
        pending && browsing,                // apply updates
        pending,                            // cancel updates
    };
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setEnabled(enabled[i]);
}

} // namespace platform::forms
