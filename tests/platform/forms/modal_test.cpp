/*
 * Checks that watched forms and their grids are disabled while a modal dialog runs and come back
 * as they were once the outermost one closes. A driver installed with setModalDriver takes the
 * place of the dialog's own event loop, so a test can look at the form from inside the dialog and
 * answer it without a user. The driver is global, so the tests that install one put the previous
 * one back. ScriptedModal offers the same service as a queue of prepared answers.
 */
#include "cliancestro.h"
#include "dbgrid.h"
#include "exceptions.h"
#include "modal.h"
#include "previewdialog.h"
#include "prompts.h"
#include "talvexdbgrid.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using platform::forms::runModal;
using platform::forms::ScriptedModal;
using platform::forms::setModalDriver;
using platform::forms::TDBGrid;
using platform::forms::unwatchModal;
using platform::forms::watchModal;

namespace {

// A form with two grids, one of them disabled by the form itself, watched while it lives.
class WatchedForm : public ::testing::Test
{
protected:
    WatchedForm()
    {
        form.setObjectName(QStringLiteral("FrmMaestro"));
        // Disabled before the form is watched, so that restoring has a state of the form's own to
        // respect: this grid must not come back enabled.
        off->setEnabled(false);
        watchModal(&form);
    }
    // Stops the watching while the form still exists; members are destroyed only after this body.
    ~WatchedForm() override { unwatchModal(&form); }

    // What the form and its grids looked like while the dialog ran.
    struct Seen
    {
        bool form, grid, off, dialog;
    };
    // The dialog is not known here, so its flag is false until the driver fills it in.
    Seen seen() const { return {form.isEnabled(), grid->isEnabled(), off->isEnabled(), false}; }

    void expectRestored() const
    {
        EXPECT_TRUE(form.isEnabled());
        EXPECT_TRUE(grid->isEnabled());
        EXPECT_FALSE(off->isEnabled());
        // Qt sets this attribute on a widget disabled explicitly, so it shows that the grid kept
        // its own disabling and was not just affected by its parent's.
        EXPECT_TRUE(off->testAttribute(Qt::WA_ForceDisabled));
    }

    QWidget form;
    TDBGrid* grid = new TDBGrid(&form, QStringLiteral("grdDatos"));
    TDBGrid* off = new TDBGrid(&form, QStringLiteral("grdApagada"));
};

TEST_F(WatchedForm, TheDriverAcceptsOrRejectsWhileTheFormAndItsGridsAreDisabled)
{
    for (const int answer : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        // Owned by the form, as most dialogs are: the dialog itself stays usable.
        QDialog dialog(&form);
        Seen during{};
        // Runs while runModal has the form disabled; done() sets the result that the driver
        // returns and runModal passes on.
        const auto previous = setModalDriver([&](QDialog& d) {
            during = seen();
            during.dialog = d.isEnabled();
            d.done(answer);
            return d.result();
        });
        EXPECT_EQ(runModal(dialog), answer);
        // The driver captures locals of this round and must not stay installed after them.
        setModalDriver(previous);
        EXPECT_FALSE(during.form);
        EXPECT_FALSE(during.grid);
        EXPECT_FALSE(during.off);
        EXPECT_TRUE(during.dialog);
        expectRestored();
    }
}

TEST_F(WatchedForm, AThrowingDialogStillEnablesWhatItDisabled)
{
    QDialog dialog;
    const auto previous =
        setModalDriver([](QDialog&) -> int { throw std::runtime_error("falla el diálogo"); });
    EXPECT_THROW(runModal(dialog), std::runtime_error);
    setModalDriver(previous);
    expectRestored();
}

TEST_F(WatchedForm, ANestedDialogLeavesTheOuterOnesWorkAlone)
{
    QDialog outer;
    QDialog inner;
    Seen afterInner{};
    int runs = 0;
    const auto previous = setModalDriver([&](QDialog& d) {
        ++runs;
        if (&d == &outer) {
            // Enters the same driver again for the inner dialog, which just accepts. The state is
            // then read with the inner dialog closed and the outer one still running, so the form
            // must still be disabled.
            runModal(inner);
            afterInner = seen();
        }
        d.accept();
        return d.result();
    });
    EXPECT_EQ(runModal(outer), QDialog::Accepted);
    setModalDriver(previous);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(afterInner.form);
    EXPECT_FALSE(afterInner.grid);
    expectRestored();
}

// Whether a form and its two grids are enabled.
struct Estado
{
    bool form, plain, talvex;
    // Compares the three flags together, which also lets a whole list of states be compared at
    // once.
    friend bool operator==(const Estado&, const Estado&) = default;
};

// The master form's base: watched from its creation, with both grid classes inside.
TEST(ModalGuard, AFormStaysDisabledThroughAPromptAndALibraryWindowUntilTheOuterDialogCloses)
{
    platform::forms::TFrmCliAncestro form;
    auto* plain = new TDBGrid(&form, QStringLiteral("DBGrid1"));
    auto* talvex = new platform::forms::TTalvexDBgrid(&form, QStringLiteral("DBGFrm"));
    const auto estado = [&] {
        return Estado{form.isEnabled(), plain->isEnabled(), talvex->isEnabled()};
    };
    const Estado apagado{false, false, false};

    QDialog outer(&form);
    outer.setObjectName(QStringLiteral("DlgExterno"));
    QList<Estado> vistos;
    QStringList corridos;
    bool respuesta = false;
    // Serves both dialogs. The outer one notes a state and asks the question; that prompt comes
    // back here as DlgMensaje, notes a second state and has its Yes button clicked. The outer one
    // then notes three more: after the prompt, inside the library's scope and after it, five in
    // all.
    const auto previous = setModalDriver([&](QDialog& d) {
        corridos.append(d.objectName());
        vistos.append(estado());
        if (&d == &outer) {
            respuesta = platform::forms::MessageBoxPrompts().question(QStringLiteral("Título"),
                                                                      QStringLiteral("¿Seguir?"));
            vistos.append(estado());
            {
                // The error library's window, modal without runModal.
                const platform::forms::ModalScope library;
                vistos.append(estado());
            }
            vistos.append(estado());
            // Accepted only after the last state is noted, so those readings belong to a dialog
            // still open.
            d.accept();
        } else {
            d.findChild<QAbstractButton*>(QStringLiteral("Yes"))->click();
        }
        return d.result();
    });
    EXPECT_EQ(runModal(outer), QDialog::Accepted);
    setModalDriver(previous);

    EXPECT_EQ(corridos, (QStringList{QStringLiteral("DlgExterno"), QStringLiteral("DlgMensaje")}));
    EXPECT_TRUE(respuesta);
    // In the outer dialog, in the prompt, after it, in the library's window, after it.
    EXPECT_EQ(vistos, QList<Estado>(5, apagado));
    EXPECT_EQ(estado(), (Estado{true, true, true}));
}

TEST(ModalGuard, TheBaseFormRunsTheReportsOwnDialogsThroughRunModal)
{
    // Setting a runner returns the one it replaces. The slot is emptied first, so a runner found
    // after the form is built must be the form's; reading it also empties the slot, so it is put
    // back.
    const platform::report::DialogRunner before = platform::report::setDialogRunner({});
    platform::forms::TFrmCliAncestro form;
    const platform::report::DialogRunner installed = platform::report::setDialogRunner({});
    ASSERT_TRUE(static_cast<bool>(installed));
    platform::report::setDialogRunner(installed);
    {
        // The answer reaches the dialog only if the report's runner goes through runModal, where
        // the script is listening.
        ScriptedModal script;
        script.accept();
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("DlgImprimir"));
        EXPECT_EQ(platform::report::runDialog(dialog), QDialog::Accepted);
        EXPECT_EQ(script.shown(), QStringList{QStringLiteral("DlgImprimir")});
    }
    platform::report::setDialogRunner(before);
}

TEST(ScriptedModal, SetsWidgetsByNameThenAcceptsRejectsOrPresses)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("DlgDatos"));
    auto* name = new QLineEdit(&dialog);
    name->setObjectName(QStringLiteral("edtNombre"));
    auto* check = new QCheckBox(&dialog);
    check->setObjectName(QStringLiteral("chkActivo"));
    auto* apply = new QPushButton(&dialog);
    apply->setObjectName(QStringLiteral("btnAplicar"));
    // 7 differs from both Accepted (1) and Rejected (0), so this result can only come from the
    // button.
    QObject::connect(apply, &QPushButton::clicked, &dialog, [&] { dialog.done(7); });

    ScriptedModal script;
    // Answers are used up in the order they were queued, one for each dialog run.
    script
        .accept({{QStringLiteral("edtNombre"), QStringLiteral("Ana")},
                 {QStringLiteral("chkActivo"), true}})
        .reject()
        .press(QStringLiteral("btnAplicar"));
    EXPECT_EQ(runModal(dialog), QDialog::Accepted);
    EXPECT_EQ(name->text(), QStringLiteral("Ana"));
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(runModal(dialog), QDialog::Rejected);
    EXPECT_EQ(runModal(dialog), 7);
    // Nothing left queued: rejected and counted.
    EXPECT_EQ(runModal(dialog), QDialog::Rejected);
    EXPECT_EQ(script.unanswered(), 1);
    // The unanswered run counts as shown too: three prepared answers and one without.
    EXPECT_EQ(script.shown(), QStringList(4, QStringLiteral("DlgDatos")));

    // A control the dialog lacks is the test's fault, told by name.
    script.accept({{QStringLiteral("edtOtro"), 1}});
    try {
        runModal(dialog);
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("El diálogo 'DlgDatos' no tiene el control 'edtOtro'."));
    }
}

} // namespace
