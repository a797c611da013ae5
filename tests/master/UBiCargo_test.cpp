/*
 * Exercises the positions master form over a real database connection: opening, querying, grid and
 * menu titles, deleting, copying and pasting, typing and the initial filter. A test sets what the
 * form reads at its start, the permissions or the initial filter, then calls abrir(), checks
 * errorInicio() and usually runs consultar() to load the rows. It then acts through the form's own
 * buttons, navigator and grid. Results are read from the form's dataset, from the scripted prompts
 * and, with filas(), from the stored table. Tests that loop over cases destroy the form after each
 * pass.
 */
#include "MaestroEdicionTextos.h"
#include "MaestroTextos.h"
#include "UgnnormaPrueba.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::Variant;
using platform::dataset::SClientDataSet;
using platform::forms::Prompts;

namespace {

// Adds to the shared form fixture a standard query, a reader for the grid's visible titles and a
// row count taken straight from the table.
class BiCargo : public FormaMaestroTest
{
protected:
    // The positions of company 1, as the user's first query gives them.
    void consultar()
    {
        // Codes starting with C match both stored positions, so the master holds two rows after
        // this, the number the tests below count on.
        platform::forms::CondicionQbe todos;
        todos.field = QStringLiteral("COD_CARG");
        todos.op = platform::forms::Operador::EmpiezaPor;
        todos.value = QStringLiteral("C");
        form->DBQbe1->setConditions({todos});
        form->DBQbe1->apply();
    }
    // The titles of the grid's shown columns, in the order shown.
    QStringList titulosGrilla() const
    {
        // Goes by visual position and maps each to its logical index, because the two differ once
        // a column has been moved; hidden columns are left out.
        QStringList titulos;
        const QHeaderView* header = form->DBGFrm->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!form->DBGFrm->isColumnHidden(logical))
                titulos << form->DBGFrm->model()->headerData(logical, Qt::Horizontal).toString();
        }
        return titulos;
    }
    qint64 filas(const QString& cargo)
    {
        // A separate dataset with its own provider, so the count tells what is stored and not what
        // the form's dataset still holds in memory. The statement has no company condition: it
        // counts the code in all companies.
        SClientDataSet q(nullptr, QStringLiteral("QryPrueba"));
        q.setRemoteServer(dcom.get());
        q.setProviderName(QStringLiteral("DtsPTemporal"));
        q.setCommandText(QStringLiteral("SELECT COUNT(*) AS N FROM BI_CARGO WHERE COD_CARG = :C"));
        q.paramByName(QStringLiteral("C")).setAsString(cargo);
        q.open();
        return q.field(0).asInteger();
    }
};

TEST_P(BiCargo, ShowsThePositionsOfTheChosenCompanyWithTheirLabels)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    EXPECT_EQ(form->CdsBiCargo->providerName(), QStringLiteral("DtsPBiCargo"));
    EXPECT_EQ(form->CdsBiCargo->commandText().left(24), QStringLiteral("SELECT * FROM BI_CARGO C"));
    EXPECT_TRUE(form->CdsBiCargo->auditFields());
    EXPECT_EQ(form->DBQbe1->Alias(), QStringLiteral("C"));
    // The stored rows are logged under the user.
    EXPECT_EQ(form->ZDtstLgFrm->DataSet(), form->CdsBiCargo);
    EXPECT_TRUE(form->ZDtstLgFrm->Active());
    EXPECT_EQ(form->ZDtstLgFrm->User(), usuario);
    // The field list of the group tools: the fields a user may change, with their type letters.
    QStringList lista;
    for (const master::TArregloCampos& c : form->Lista)
        lista << c.lStNombCampo + u':' + c.lStTipoCampo;
    EXPECT_EQ(lista.join(u' ').toStdString(), "COD_CARG:S GRA_CARG:S NOM_CARG:S");
    consultar();
    ASSERT_EQ(form->CdsBiCargo->recordCount(), 2);
    // The group tools read the master statement as the selection left it.
    EXPECT_TRUE(form->EsConsultaDeUnaTabla());
    EXPECT_EQ(form->HallarAliasTabla(), QStringLiteral("C"));
    const QString borrado = form->GenerarSqlBorrado();
    EXPECT_TRUE(borrado.startsWith(QStringLiteral("DELETE FROM BI_CARGO WHERE")))
        << borrado.toStdString();
    // The delete names the bare table, so the alias C used by the master's SELECT must not survive
    // in its condition.
    EXPECT_FALSE(borrado.contains(QStringLiteral("C.COD_EMPR"))) << borrado.toStdString();
    EXPECT_EQ(titulosGrilla(),
              (QStringList{u"Empresa"_s, u"Cargo"_s, u"Grado"_s, u"Nombre del cargo"_s}));
    EXPECT_EQ(form->CdsBiCargo->fieldByName(QStringLiteral("COD_CARG")).tag(), 1);
    // The grid's column menu: a separator, then the titles in order.
    QStringList menu;
    // Entries ahead of SepColumnas belong to the rest of the menu and are skipped; collecting
    // starts with the first action after it.
    bool trasSeparador = false;
    for (QAction* a : form->PpMGrilla->actions()) {
        if (a->objectName() == QLatin1String("SepColumnas"))
            trasSeparador = true;
        else if (trasSeparador)
            menu << a->text();
    }
    // The menu is built at the start-up, from the grid's columns then.
    EXPECT_EQ(menu.join(u'|').toStdString(),
              (QStringList{u"Cargo"_s, u"Empresa"_s, u"Grado"_s, u"Nombre del cargo"_s})
                  .join(u'|')
                  .toStdString());
    // A column item selects its column, whatever hot key the menu gave its caption.
    for (QAction* a : form->PpMGrilla->actions())
        if (a->text() == QLatin1String("Grado"))
            a->setText(QStringLiteral("&Grado"));
    // A second pass, after the renaming, finds the item by its caption with the "&" in it.
    // Triggering must still lead to GRA_CARG, so the column can't be looked up by comparing the
    // raw caption with the title.
    for (QAction* a : form->PpMGrilla->actions())
        if (a->text() == QLatin1String("&Grado"))
            a->trigger();
    EXPECT_EQ(form->DBGFrm->currentIndex().column(),
              form->CdsBiCargo->fieldByName(QStringLiteral("GRA_CARG")).index());
}

TEST_P(BiCargo, AnAuditorGetsTheAuditColumnsAfterTheGridsOwn)
{
    // Both passes get the same full flags, so the user type alone accounts for the difference in
    // columns. The permissions must be set before abrir().
    for (const QString& tipo : {u"C"_s, u"A"_s}) {
        permitir(tipo, QStringLiteral("SSSSSSSSS"));
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        consultar();
        QStringList esperado{u"Empresa"_s, u"Cargo"_s, u"Grado"_s, u"Nombre del cargo"_s};
        // The three audit columns come last and carry their field names as titles, where the
        // grid's own columns have labels.
        if (tipo == QLatin1String("A"))
            esperado << u"ACT_USUA"_s << u"ACT_HORA"_s << u"ACT_ESTA"_s;
        EXPECT_EQ(titulosGrilla().join(u'|').toStdString(), esperado.join(u'|').toStdString());
        // The next pass needs a new form, opened under the other user type.
        form.reset();
    }
}

TEST_P(BiCargo, DeleteIsRefusedSilentlyOrConfirmed)
{
    struct Caso
    {
        const char* nombre;
        // One letter per permission, S for granted and N for denied. The third governs deleting,
        // as in SSNSSSSSS here; the second governs inserting, as in the SNSSSSSSS of the paste
        // test.
        QString flags;
        std::optional<bool> respuesta; // the answer to the confirmation; none: not asked
        bool borrado;
    };
    const QList<Caso> casos = {
        {"delete refused", u"SSNSSSSSS"_s, std::nullopt, false},
        {"cancelled", u"SSSSSSSSS"_s, false, false},
        {"confirmed", u"SSSSSSSSS"_s, true, true},
    };
    for (const Caso& c : casos) {
        prompts.clear();
        permitir(QStringLiteral("C"), c.flags);
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << c.nombre;
        consultar();
        // The navigator deletes the current record, so the cursor has to stand on C02 first.
        ASSERT_TRUE(form->CdsBiCargo->locate(QStringLiteral("COD_CARG"), {Variant(u"C02"_s)}));
        // An answer is queued just for the cases that expect the question; the refused case must
        // end without asking.
        if (c.respuesta)
            prompts.answer(*c.respuesta);
        form->ZNvgdrFrm->BtnClick(platform::forms::nbDelete);
        if (c.respuesta) {
            ASSERT_EQ(prompts.asked().size(), 1) << c.nombre;
            EXPECT_EQ(prompts.asked().front().kind, Prompts::Kind::Confirmation) << c.nombre;
            EXPECT_EQ(prompts.asked().front().text, master::textos::eliminarRegistro()) << c.nombre;
        } else {
            EXPECT_TRUE(prompts.asked().isEmpty()) << c.nombre;
        }
        // The table and the form's dataset are checked separately: a confirmed delete has to reach
        // the database (0 rows of C02) and also leave one record on the screen.
        EXPECT_EQ(filas(u"C02"_s), c.borrado ? 0 : 1) << c.nombre;
        EXPECT_EQ(form->CdsBiCargo->recordCount(), c.borrado ? 1 : 2) << c.nombre;
        // The form goes first, then the deleted row is stored again, so that C02 is back in the
        // table when the case is over.
        form.reset();
        if (c.borrado)
            exec({QStringLiteral("INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, GRA_CARG, NOM_CARG) "
                                 "VALUES (1, 'C02', '12', 'Jefe')")});
    }
}

TEST_P(BiCargo, APastedRowRepeatsTheCopyAndIsStampedWhenPosted)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    consultar();
    ASSERT_TRUE(form->CdsBiCargo->locate(QStringLiteral("COD_CARG"), {Variant(u"C02"_s)}));
    form->SpeedButton2->click();
    EXPECT_TRUE(form->gBoCopyPaste);
    form->Pegar1->trigger();
    SClientDataSet& ds = *form->CdsBiCargo;
    // The state is asserted before the values are read, which shows that the copied fields and the
    // audit fields are filled in while the row is still unposted.
    ASSERT_EQ(ds.state(), SClientDataSet::State::Insert);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOM_CARG")).asString(), QStringLiteral("Jefe"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("GRA_CARG")).asString(), QStringLiteral("12"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ACT_USUA")).asString(), usuario);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ACT_ESTA")).asString(), QStringLiteral("A"));
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("ACT_HORA")).isNull());
    // A code of its own lets filas() tell the new row from the one it was copied from.
    ds.fieldByName(QStringLiteral("COD_CARG")).setAsString(QStringLiteral("C03"));
    form->ZNvgdrFrm->BtnClick(platform::forms::nbPost);
    EXPECT_TRUE(prompts.asked().isEmpty());
    EXPECT_EQ(filas(u"C03"_s), 1);
    // Still the count of the last query: C03 is now stored as a third position, but posting it
    // does not raise the number shown.
    EXPECT_EQ(form->Panel4->text(), QStringLiteral("2"));
}

TEST_P(BiCargo, AUserWhoMayNotInsertCannotPaste)
{
    permitir(QStringLiteral("C"), QStringLiteral("SNSSSSSSS"));
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    consultar();
    form->SpeedButton2->click();
    // Copying first makes sure there is something to paste, so what stops the paste is the
    // permission. The dataset stays in Browse and nothing is said to the user.
    form->SpeedButton4->click();
    EXPECT_EQ(form->CdsBiCargo->state(), SClientDataSet::State::Browse);
    EXPECT_EQ(form->CdsBiCargo->recordCount(), 2);
    EXPECT_TRUE(prompts.asked().isEmpty());
}

TEST_P(BiCargo, TypingInThePositionCodeGivesCapitals)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    consultar();
    // sendEvent delivers the key at once and does not take ownership, so the event can live on the
    // stack.
    const auto teclear = [](QWidget* destino, int tecla, const QString& texto) {
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(destino, &e);
    };
    struct Caso
    {
        // Position in the grid, counted from 0: Empresa, Cargo, Grado, Nombre del cargo, so 1 is
        // Cargo and 3 is Nombre del cargo.
        int columna;
        QString esperado;
    };
    // Cargo is typed in capitals, Nombre del cargo as typed.
    for (const Caso& c : {Caso{1, u"XB7"_s}, Caso{3, u"xb7"_s}}) {
        const QModelIndex celda = form->DBGFrm->model()->index(0, c.columna);
        form->DBGFrm->setCurrentIndex(celda);
        // The first key goes to the grid and has to open the cell's editor, which is then fetched
        // as the index widget; the later keys go to the editor itself.
        teclear(form->DBGFrm, Qt::Key_X, u"x"_s);
        auto* editor = qobject_cast<QLineEdit*>(form->DBGFrm->indexWidget(celda));
        ASSERT_NE(editor, nullptr) << c.columna;
        // The text is selected so that the next key replaces it. Otherwise whatever the editor
        // opened with would stand in front of the three typed characters and the exact comparison
        // would fail.
        editor->selectAll();
        for (const auto& [tecla, texto] :
             {std::pair{int(Qt::Key_X), u"x"_s}, std::pair{int(Qt::Key_B), u"b"_s},
              std::pair{int(Qt::Key_7), u"7"_s}})
            teclear(editor, tecla, texto);
        EXPECT_EQ(editor->text(), c.esperado) << c.columna;
        // Leaves the editor, lets pending events run and then drops the edit, so the second column
        // starts from an unchanged record.
        teclear(editor, Qt::Key_Escape, QString());
        QCoreApplication::processEvents();
        form->CdsBiCargo->cancel();
    }
}

TEST_P(BiCargo, AnEmptyMasterSwitchesEditingByTypingOff)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    // The second company in the list has no position starting with C. Going back to the first one
    // afterwards shows that editing by typing is restored by the next query that finds rows, and
    // not lost for good.
    form->cmbEmpresa->setCurrentIndex(1);
    consultar();
    EXPECT_EQ(form->Panel4->text(), QStringLiteral("0"));
    EXPECT_FALSE(form->dtsFrm->autoEdit());
    form->cmbEmpresa->setCurrentIndex(0);
    consultar();
    EXPECT_EQ(form->Panel4->text(), QStringLiteral("2"));
    EXPECT_TRUE(form->dtsFrm->autoEdit());
}

TEST_P(BiCargo, TheInitialFilterGivesTheFirstQuery)
{
    struct Caso
    {
        QString filtro;
        int filas;
        bool insertando;
        bool avisado;
    };
    const QList<Caso> casos = {
        {u"cod_carg = 'C02'"_s, 1, false, false},
        // Nothing matches: a row is started with the filter's value.
        {u"COD_CARG = 'c09'"_s, 0, true, false},
        // Not a filter of ours: told, and the grid opens blank.
        {u"cod_carg = 'C02' OR 1=1"_s, 0, false, true},
    };
    for (const Caso& c : casos) {
        prompts.clear();
        // Has to be set before abrir(), since the form runs this filter while it starts; no call
        // to consultar() follows in this test.
        master::datosLoginModulo().filtroInicial = c.filtro;
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        SClientDataSet& ds = *form->CdsBiCargo;
        EXPECT_EQ(ds.recordCount(), c.filas) << c.filtro.toStdString();
        EXPECT_EQ(ds.state() == SClientDataSet::State::Insert, c.insertando)
            << c.filtro.toStdString();
        if (c.insertando) {
            // The value is taken as written in the filter: 'c09' stays in small letters, although
            // typing in the grid gives capitals.
            EXPECT_EQ(ds.fieldByName(QStringLiteral("COD_CARG")).asString(), u"c09"_s);
        }
        EXPECT_EQ(prompts.asked().size(), c.avisado ? 1 : 0) << c.filtro.toStdString();
        // The filter counts for the first query alone, so the mark is off again whether it
        // matched, matched nothing or was refused.
        EXPECT_FALSE(form->filtroInicialActivado());
        form.reset();
    }
}

// TEST_P bodies run once for each parameter given here; without an instantiation they would have
// nothing to run with.
ZN_INSTANTIATE_ENGINES(BiCargo);

} // namespace
