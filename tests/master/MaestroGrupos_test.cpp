/*
 * Follows the values of a group update or delete from their named sources to the list sent with
 * the sentence. Values arrive as name and value pairs, from the master's parameters or from the
 * update's own fields, and are then put in the order in which the sentence first names each
 * parameter. Because the final list carries no names, a wrong order would bind a value to the
 * wrong parameter. The refusals and the text shown after a failed update are checked too.
 */
#include "MaestroActualizacion.h"
#include "MaestroGrupos.h"
#include "MaestroGruposTextos.h"
#include "exceptions.h"

#include <gtest/gtest.h>

using master::ValorNombrado;
using platform::TDateTime;
using platform::Variant;
namespace tg = master::textos_grupos;

namespace {

// Decodes the literal as UTF-8, which the accented letters in the expected messages need.
QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

// The three dates differ, so a swap between the range's start, its end and the time of the update
// would show in the comparisons.
const TDateTime kInicio = TDateTime::encodeDate(2026, 3, 15);
const TDateTime kFin = TDateTime::encodeDate(2026, 3, 21);
const TDateTime kAhora = TDateTime::encodeDate(2026, 4, 1);

} // namespace

// The order comes from the sentence and not from the list of values. In the first case the list
// begins with the final date, yet that date comes out last because :PDT_ACT_HORA_FINA is named
// last. PDT_ACT_HORA is also the beginning of two longer names, so names must be matched whole.
TEST(ValoresGrupo, FollowTheFirstAppearanceOfEachParameter)
{
    const struct
    {
        const char* nombre;
        QString sentencia;
        QList<ValorNombrado> valores;
        QList<Variant> esperados;
    } casos[] = {
        {"an update under the date filter: the group values, then the filter's dates",
         s("Update BI_CARGO set  NOM_CARG = :PVA_NOM_CARG, ACT_USUA = :PST_COD_USUA, ACT_HORA = "
           ":PDT_ACT_HORA, ACT_ESTA = :PST_ACT_ESTA WHERE COD_EMPR = 1 AND ACT_HORA >= "
           ":PDT_ACT_HORA_INIC AND ACT_HORA < :PDT_ACT_HORA_FINA"),
         {{s("PDT_ACT_HORA_FINA"), kFin},
          {s("PDT_ACT_HORA_INIC"), kInicio},
          {s("PVA_NOM_CARG"), s("Jefe")},
          {s("PST_COD_USUA"), s("ADMIN")},
          {s("PDT_ACT_HORA"), kAhora},
          {s("PST_ACT_ESTA"), s("M")}},
         {s("Jefe"), s("ADMIN"), kAhora, s("M"), kInicio, kFin}},
        {"a delete with the company, an initial filter and a saved query; unused values left",
         s("DELETE FROM BI_CARGO WHERE COD_EMPR = :P_COD_EMPR AND GRA_CARG = :PFI_1 AND "
           "COD_CARG > :PQB_1"),
         {{s("PQB_1"), s("C01")},
          {s("PQB_2"), s("sobra")},
          {s("PFI_1"), s("10")},
          {s("P_COD_EMPR"), 1}},
         {1, s("10"), s("C01")}},
        {"a parameter named twice takes one value; letter case does not matter",
         s("DELETE FROM BI_CARGO WHERE COD_CARG >= :pqb_1 OR NOM_CARG = :PQB_1 OR GRA_CARG = "
           ":PQB_2"),
         {{s("PQB_2"), s("12")}, {s("PQB_1"), s("C")}},
         {s("C"), s("12")}},
        {"a colon inside a literal names no parameter",
         s("DELETE FROM BI_CARGO WHERE NOM_CARG = ':PQB_9' AND COD_CARG = :PQB_1"),
         {{s("PQB_1"), s("C02")}},
         {s("C02")}},
        {"the first value of a name is taken",
         s("DELETE FROM BI_CARGO WHERE COD_CARG = :PQB_1"),
         {{s("PQB_1"), s("primero")}, {s("pqb_1"), s("segundo")}},
         {s("primero")}},
        {"no parameters", s("DELETE FROM BI_CARGO WHERE COD_EMPR = 1"), {{s("PQB_1"), 1}}, {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(master::valoresEnOrden(c.sentencia, c.valores), c.esperados) << c.nombre;
        QList<Variant> solicitud{c.sentencia};
        solicitud << c.esperados;
        // The request is the sentence followed by its values in one flat list. The spaces added
        // around the sentence must be gone from the first item, since the expected list holds it
        // without them.
        EXPECT_EQ(
            master::solicitudGrupo(QLatin1Char(' ') + c.sentencia + QLatin1Char(' '), c.valores),
            solicitud)
            << c.nombre;
    }
}

// PDT_ACT_HORA_INIC has a value but PDT_ACT_HORA_FINA has none. The call must stop with the
// missing name instead of returning a shorter list, in which later values would move to other
// parameters.
TEST(ValoresGrupo, AParameterWithoutValueIsRefusedByName)
{
    try {
        master::valoresEnOrden(s("DELETE FROM BI_CARGO WHERE COD_EMPR = :P_COD_EMPR AND ACT_HORA < "
                                 ":PDT_ACT_HORA_FINA"),
                               {{s("P_COD_EMPR"), 1}, {s("PDT_ACT_HORA_INIC"), kInicio}});
        FAIL() << "not refused";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), tg::parametroSinValor(s("PDT_ACT_HORA_FINA")));
    }
}

TEST(ValoresGrupo, MasterParametersKeepTheirTypeAndDatesAreDateTimes)
{
    platform::dataset::TParams params;
    params.add(s("P_COD_EMPR"), platform::dataset::FieldType::SmallInt).setValue(Variant(2));
    params.add(s("PQB_1"), platform::dataset::FieldType::String).setValue(Variant(s("C0")));
    params.add(s("PDT_ACT_HORA_INIC"), platform::dataset::FieldType::DateTime)
        .setValue(Variant(kInicio));
    // This date is stored as its bare number, and it must still come back as a TDateTime because
    // the parameter's field type says DateTime.
    params.add(s("PDT_ACT_HORA_FINA"), platform::dataset::FieldType::DateTime)
        .setValue(Variant(kFin.value()));
    // No value is set on this parameter, so it must come back as null and keep its place in the
    // list.
    params.add(s("PQB_2"), platform::dataset::FieldType::DateTime);
    const QList<ValorNombrado> valores = master::parametrosMaestro(params);
    // A fatal check, because the loop below reads both lists by the same index.
    ASSERT_EQ(valores.size(), 5);
    const QList<ValorNombrado> esperados = {{s("P_COD_EMPR"), Variant(2)},
                                            {s("PQB_1"), s("C0")},
                                            {s("PDT_ACT_HORA_INIC"), kInicio},
                                            {s("PDT_ACT_HORA_FINA"), kFin},
                                            {s("PQB_2"), Variant::null()}};
    for (qsizetype i = 0; i < valores.size(); ++i) {
        EXPECT_EQ(valores.at(i).first, esperados.at(i).first) << i;
        EXPECT_EQ(valores.at(i).second, esperados.at(i).second) << i;
        // The type is compared on its own, so a date returned as a plain number fails here even if
        // the two values compare equal.
        EXPECT_EQ(valores.at(i).second.type(), esperados.at(i).second.type()) << i;
    }
}

// The expected order is the two changed fields, the user, the time, the state "M" and last the
// WHERE parameter. An empty text with a null value for GRA_CARG is bound as null and not as an
// empty string.
TEST(ValoresGrupo, UpdateValuesNameTheGridValuesAndTheAuditValues)
{
    const master::SentenciaGrupo sentencia = master::ConstruirUpdate(
        s("SELECT * FROM BI_CARGO C WHERE C.COD_EMPR = 1 AND C.COD_CARG >= :PQB_1"),
        {{s("NOM_CARG"), s("Jefe, área"), s("Jefe, área")},
         {s("GRA_CARG"), s(""), Variant::null()}});
    const QList<ValorNombrado> valores =
        master::valoresActualizacion(sentencia, s("ADMIN"), kAhora);
    QList<Variant> esperados = {s("Jefe, área"), Variant::null(), s("ADMIN"),
                                kAhora,          s("M"),          s("C")};
    // The update's values do not include PQB_1, which belongs to the master's query. It is
    // appended here because valoresEnOrden refuses any parameter that has no value.
    QList<ValorNombrado> conMaestro = valores;
    conMaestro.append({s("PQB_1"), s("C")});
    EXPECT_EQ(master::valoresEnOrden(sentencia.sql, conMaestro), esperados);

    // With one value removed, the sentence has more fields than values, and the mismatch must be
    // refused before any value can be paired with the wrong field.
    master::SentenciaGrupo incompleta = sentencia;
    incompleta.valores.removeLast();
    try {
        master::valoresActualizacion(incompleta, s("ADMIN"), kAhora);
        FAIL() << "not refused";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), tg::valoresNoCoinciden());
    }
}

// When the message starts with the known update error and a carriage return, the rest is repeated
// as the server's reason. Other messages leave that line empty, so two carriage returns stand
// together before the full message.
TEST(ValoresGrupo, AFailedUpdateTellsTheServersReasonAndTheFailure)
{
    const struct
    {
        QString mensaje;
        QString servidor;
    } casos[] = {
        {tg::errorActualizacion() + s("\rcolumna desconocida"), s("columna desconocida")},
        {s("No fue posible registrar la operación en GN_LOGBO; no se aplicó ningún cambio: sin "
           "tabla"),
         QString()},
        {s("Servidor no disponible"), QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(master::mensajeActualizacionFallida(c.mensaje),
                  s("No fue posible actualizar la selección: \r") + c.servidor + s("\r") +
                      c.mensaje)
            << c.mensaje.toStdString();
}
