/*
 * Checks three form helpers: a language setting that only keeps its value, a modal dialog that
 * lists flag names, and a log of the rows a dataset stores. The log test binds the log to a
 * company dataset, stores rows with the log off, on and unbound, and compares the captured lines
 * as a whole. The capture hooks Qt's message handler, which is global to the process, so two
 * captures must not live at once.
 */
#include "clientdataset.h"
#include "clock.h"
#include "dbfixture.h"
#include "dlgbrevflags.h"
#include "formsmessages.h"
#include "modal.h"
#include "zdatasetlog.h"
#include "zlngdefi.h"

#include <QLabel>
#include <QMessageLogContext>

#include <gtest/gtest.h>

using platform::TDateTime;
using platform::dataset::SClientDataSet;
using platform::forms::TDlgBrevflags;
using platform::forms::TZDatasetLog;
using platform::forms::TZLngDefi;

TEST(LanguageSetting, KeepsItsValueAndChangesNothing)
{
    QWidget form;
    QLabel label(QStringLiteral("Empresa:"), &form);
    TZLngDefi lng(&form, QStringLiteral("ZLngDefi1"));
    lng.setLanguage(QStringLiteral("EN"));
    EXPECT_EQ(lng.Language(), QStringLiteral("EN"));
    EXPECT_EQ(label.text(), QStringLiteral("Empresa:"));
    EXPECT_EQ(lng.parent(), &form);
}

TEST(FlagsDialog, ListsTheVariablesItIsGivenAndRunsModally)
{
    QWidget form;
    const QStringList flags = {QStringLiteral("IND_NOMI"), QStringLiteral("IND_PRIM")};
    // The dialog has to keep the names in the order given, since the lists are compared whole.
    TDlgBrevflags dlg(&form, nullptr, flags);
    EXPECT_EQ(dlg.windowTitle(), platform::forms::msg::tituloBrevflags());
    EXPECT_EQ(dlg.shown(), flags);
    EXPECT_EQ(dlg.parentWidget(), &form);

    QStringList seen;
    // The driver takes the place of the user and is handed the dialog itself. The static_cast
    // holds because no other dialog is run while this driver is set.
    const auto previous = platform::forms::setModalDriver([&](QDialog& d) {
        seen = static_cast<TDlgBrevflags&>(d).shown();
        return QDialog::Accepted;
    });
    EXPECT_EQ(platform::forms::runModal(dlg), QDialog::Accepted);
    // The lambda holds seen by reference, so it must be out of use before this test's locals go.
    platform::forms::setModalDriver(previous);
    EXPECT_EQ(seen, flags);
}

namespace {

// The lines of the stored-row log while the object lives.
class LogCapture
{
public:
    LogCapture()
    {
        // The target is set before the handler goes in, so the first message already has a list to
        // land in.
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        // In the reverse order of the constructor: the handler goes first, then the pointer to the
        // list that is about to be destroyed.
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    // A copy would put the old handler back and clear the shared pointer while the first object
    // was still capturing.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return m_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        // The category is compared by its text, not its address. Messages of other categories are
        // not passed on to the previous handler while a capture lives.
        if (s_lines && context.category && QByteArray(context.category) == "znmvamur.datasetlog")
            s_lines->append(text);
    }
    // Static because Qt takes a plain function as handler, which has no object to reach m_lines
    // through.
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous;
};

class DatasetLogTest : public ServerTest
{};

} // namespace

// Each stored row gives one line with its table, key, user and time; nothing else of the record
// (its name, initials, tax number) and nothing while the log is off.
TEST_P(DatasetLogTest, AStoredRowIsLoggedByItsKeyAlone)
{
    // Half a day added to the date is noon, hence T12:00:00 in the expected lines.
    platform::FixedClock clock(TDateTime::encodeDate(2026, 12, 30) + 0.5);
    SClientDataSet empresas(nullptr, QStringLiteral("CdsGnEmpre"));
    empresas.setRemoteServer(dcom.get());
    empresas.setProviderName(QStringLiteral("DtsGnEmpre"));
    empresas.setCommandText(
        QStringLiteral("select cod_empr, ini_empr, nom_empr, nit_empr from gn_empre"));
    empresas.open();
    TZDatasetLog log(nullptr, QStringLiteral("ZDatasetLog1"));
    log.setDataSet(&empresas);
    log.setUser(QStringLiteral("AUDITOR"));

    LogCapture capture;
    auto add = [&](int code, const QString& name) {
        empresas.append();
        empresas.fieldByName(QStringLiteral("COD_EMPR")).setAsInteger(code);
        empresas.fieldByName(QStringLiteral("INI_EMPR")).setAsString(QStringLiteral("SECRETA"));
        empresas.fieldByName(QStringLiteral("NOM_EMPR")).setAsString(name);
        empresas.fieldByName(QStringLiteral("NIT_EMPR")).setAsInteger(987654);
        empresas.post();
    };
    add(6, QStringLiteral("Apagada"));
    EXPECT_TRUE(capture.lines().isEmpty());

    log.setActive(true);
    add(7, QStringLiteral("Nombre reservado"));
    // The row just added is still the current one, so the change and the removal below both carry
    // key 7.
    empresas.edit();
    empresas.fieldByName(QStringLiteral("NOM_EMPR")).setAsString(QStringLiteral("Otro reservado"));
    empresas.post();
    empresas.remove();
    log.setActive(false);
    empresas.first();
    empresas.remove(); // company 6, with the log off

    const QString tail =
        QStringLiteral(" GN_EMPRE [COD_EMPR=7] user=AUDITOR time=2026-12-30T12:00:00");
    EXPECT_EQ(capture.lines(),
              (QStringList{QStringLiteral("insert") + tail, QStringLiteral("modify") + tail,
                           QStringLiteral("delete") + tail}));
    // Both names given to company 7 contain "reservado"; "Apagada" belongs to company 6, stored
    // and removed with the log off.
    for (const QString& line : capture.lines())
        for (const char* secret : {"SECRETA", "reservado", "987654", "Apagada"})
            EXPECT_FALSE(line.contains(QLatin1String(secret))) << line.toStdString();

    // Unbound, the log hears no more of the dataset.
    log.setActive(true);
    // The log is switched on again first, so the count staying at 3 can only come from the
    // unbinding.
    log.setDataSet(nullptr);
    add(8, QStringLiteral("Suelta"));
    EXPECT_EQ(capture.lines().size(), 3);
}

ZN_INSTANTIATE_ENGINES(DatasetLogTest);
