#pragma once

#include "datasource.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <cstddef>

namespace platform::forms {

// The buttons of the navigator bar, in the order they are laid out.
enum NavigateBtn
{
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh,
    nbApplyUpdates,
    nbCancelUpdates,
};
inline constexpr int kNavButtonCount = nbCancelUpdates + 1;

// One button of a navigator bar; it knows which it is.
class TNavButton : public QToolButton
{
    Q_OBJECT

public:
    TNavButton(NavigateBtn index, QWidget* parent);
    NavigateBtn index() const { return m_index; }

private:
    NavigateBtn m_index;
};

// A bar of buttons that move through, edit and store the dataset of a data source. Each button
// is enabled only when its action makes sense in the dataset's state: the moves away from the
// first or last record, insert while browsing a dataset that may change, edit and delete only on
// a record, post and cancel while a record is being edited or inserted, refresh on a dataset that
// reads its rows, apply and cancel updates while changes are collected. A failure of an action is
// shown as an error; a silent abort (EAbort) from a before-event shows nothing.
class TZNavegador : public QWidget
{
    Q_OBJECT

public:
    explicit TZNavegador(QWidget* parent = nullptr, const QString& name = QString());

    TDataSource* DataSource() const { return m_source; }
    void setDataSource(TDataSource* source);

    // The buttons shown, in any order (they keep the bar's order); all twelve by default.
    QList<NavigateBtn> VisibleButtons() const;
    void setVisibleButtons(const QList<NavigateBtn>& buttons);

    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Whether delete asks first (on by default); No keeps the record.
    bool ConfirmDelete() const { return m_confirmDelete; }
    void setConfirmDelete(bool on) { m_confirmDelete = on; }

    // The buttons' hints in button order; empty gives ours, and any hint left out or empty keeps
    // ours for that button.
    const QStringList& Hints() const { return m_hints; }
    void setHints(const QStringList& hints);

    TNavButton* button(NavigateBtn index) const
    {
        return m_buttons[static_cast<std::size_t>(index)];
    }

    // Runs the action of a button (what a click does), whether or not it is shown or enabled.
    void BtnClick(NavigateBtn index);

Q_SIGNALS:
    // After a button's action went through.
    void clicked(platform::forms::NavigateBtn index);

private:
    void act(NavigateBtn index);
    void updateButtons();

    QPointer<TDataSource> m_source;
    std::array<TNavButton*, static_cast<std::size_t>(kNavButtonCount)> m_buttons{};
    QStringList m_hints;
    int m_tag = 0;
    bool m_confirmDelete = true;
};

} // namespace platform::forms
