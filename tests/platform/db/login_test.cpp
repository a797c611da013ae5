/*
 * Logs in through ProgramLogin and checks its answer item by item, then checks which companies
 * AsignaEmpresa accepts afterwards. The fixture stores three companies and their assignments; each
 * test adds the rights it needs with grant and builds its call with request. The server keeps the
 * outcome of the last login, so within a test the order of calls matters: a login decides what
 * AsignaEmpresa takes, and a failed one takes that away again.
 */
#include "dbfixture.h"
#include "exceptions.h"
#include "sqlappserver.h"

#include <QDateTime>

#include <gtest/gtest.h>

using platform::Variant;

namespace {

// A program's login on the server: the user's rights on the program from GN_UPERM and the
// companies assigned to the user in GN_UEMPR. On PostgreSQL the user of the login is the one the
// connection authenticated; SQLite authenticates nobody.
class LoginTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // Without a server the inserts below would go through a null pointer.
        if (IsSkipped() || HasFatalFailure())
            return;
        // On PostgreSQL this has to be the connection's user, as a login under another name is
        // refused; on SQLite any name will do.
        user = isPostgres() ? settings().user : QStringLiteral("ZNUSER");
        // The comma and the quotes in the names are deliberate: the answer joins the names with
        // commas, so such a name has to be quoted there.
        for (const auto& [code, name] :
             {std::pair{1, "Uno, S.A."}, std::pair{2, "Dos"}, std::pair{3, "Tres \"La Tercera\""}})
            exec({QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr) "
                                 "values (:c, 'E', :n, 900)"),
                  code, QString::fromUtf8(name)});
        // Company 9 is assigned but does not exist: it is not offered.
        for (const auto& [owner, code] : {std::pair{user, 2}, std::pair{user, 1},
                                          std::pair{user, 9}, std::pair{QStringLiteral("OTRO"), 3}})
            exec({QStringLiteral("insert into gn_uempr (cod_usua, cod_empr) values (:u, :c)"),
                  owner, code});
    }

    // Adds the user's row of rights for one program. The type letter and the nine flags come back
    // unchanged in item 11 of the answer; the blocked mark is S or N, and the text, null unless
    // given, is what a blocked user gets to read.
    void grant(const QString& program, const QString& type, const QString& flags,
               const QString& blocked, const Variant& text = Variant::null())
    {
        exec({QStringLiteral("insert into gn_uperm (cod_usua, cod_prog, tip_usua, per_miso, "
                             "ind_bloq, tex_bloq) values (:u, :p, :t, :f, :b, :x)"),
              user, program, type, flags, blocked, text});
    }

    // Builds the eight items of a login. The company, 5 unless given, is not one of those assigned
    // to the user: the login succeeds all the same and puts the number at the head of item 11.
    QList<Variant> request(const QString& who, const QString& program, int company = 5) const
    {
        return {QStringLiteral("ZN"),
                who,
                QStringLiteral("clave"),
                QStringLiteral("D"),
                company,
                program,
                QStringLiteral("10.0.0.7"),
                QStringLiteral("DCOM")};
    }

    QString user;
};

} // namespace

TEST_P(LoginTest, TheAnswerCarriesTheRightsTheCompaniesAndTheServer)
{
    grant(QStringLiteral("ZPrograma"), QStringLiteral("D"), QStringLiteral("SSNSNNNSS"),
          QStringLiteral("N"));
    QList<Variant> answer;
    QString error;
    // The user as typed, with blanks around it; the program in other letters.
    ASSERT_EQ(server->ProgramLogin(request(QStringLiteral("  ") + user + QStringLiteral(" "),
                                           QStringLiteral("zprograma")),
                                   answer, error),
              0)
        << error.toStdString();
    ASSERT_EQ(answer.size(), 16);
    EXPECT_EQ(answer[0].toString(), isPostgres() ? QStringLiteral("PG") : QStringLiteral("SQLITE"));
    // SQLite reports the bare file name, without its directory.
    EXPECT_EQ(answer[1].toString(), isPostgres() ? settings().database : QStringLiteral("test.db"));
    EXPECT_FALSE(answer[2].toString().isEmpty());
    EXPECT_EQ(answer[3].toString(), QString());
    EXPECT_EQ(answer[4], Variant(false));
    EXPECT_EQ(answer[5], Variant(false));
    EXPECT_EQ(answer[6], Variant(true));
    // Items 7 and 8 run in parallel, codes and names. Company 9 is missing from both, and only the
    // name that contains a comma is quoted.
    EXPECT_EQ(answer[7].toString(), QStringLiteral("1,2"));
    EXPECT_EQ(answer[8].toString(), QStringLiteral("\"Uno, S.A.\",Dos"));
    EXPECT_FALSE(answer[9].toString().isEmpty());
    // The time travels as text with whole seconds, so it is parsed back and allowed to differ by
    // five seconds from the clock of the test.
    const QDateTime serverTime =
        QDateTime::fromString(answer[10].toString(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    ASSERT_TRUE(serverTime.isValid()) << answer[10].toString().toStdString();
    EXPECT_LE(qAbs(serverTime.secsTo(QDateTime::currentDateTime())), 5);
    // This is the company 5, the type D and the flags SSNSNNNSS of the granted row, run together.
    EXPECT_EQ(answer[11].toString(), QStringLiteral("5DSSNSNNNSS"));
    EXPECT_EQ(answer[12], Variant(0));
    EXPECT_EQ(answer[13].toString(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(answer[14], Variant(1));
    EXPECT_EQ(answer[15], Variant(false));
}

// A user without a row of rights is blocked with the message, and so is one whose row says so;
// one without companies is told so by item 6.
TEST_P(LoginTest, AUserWithoutRightsOrBlockedOrWithoutCompaniesIsToldSo)
{
    // All flags are S, so the block must come from the blocked mark and not from a lack of rights.
    grant(QStringLiteral("ZCerrado"), QStringLiteral("C"), QStringLiteral("SSSSSSSSS"),
          QStringLiteral("S"), QStringLiteral("Programa en mantenimiento"));
    struct Case
    {
        const char* program;
        QString text;
        QString permissions;
    };
    // Without a row, the type and every flag read N behind the company 7. With a blocked row, the
    // stored type and flags are still reported, so item 11 alone does not show that the user is
    // blocked.
    const Case cases[] = {
        {"ZSinFila",
         QStringLiteral("El usuario %1 no tiene permisos para el programa ZSinFila.").arg(user),
         QStringLiteral("7NNNNNNNNNN")},
        {"ZCerrado", QStringLiteral("Programa en mantenimiento"), QStringLiteral("7CSSSSSSSSS")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        QList<Variant> answer;
        QString error;
        // A block is an answer and not a failure: the call returns 0, and the caller has to look
        // at item 4.
        ASSERT_EQ(
            server->ProgramLogin(request(user, QString::fromLatin1(c.program), 7), answer, error),
            0)
            << error.toStdString();
        EXPECT_EQ(answer[3].toString(), c.text);
        EXPECT_EQ(answer[4], Variant(true));
        EXPECT_EQ(answer[11].toString(), c.permissions);
    }

    // The companies themselves remain; only this user's assignments go, and both lists must then
    // come back empty.
    exec({QStringLiteral("delete from gn_uempr where cod_usua = :u"), user});
    QList<Variant> answer;
    QString error;
    ASSERT_EQ(server->ProgramLogin(request(user, QStringLiteral("ZCerrado")), answer, error), 0);
    EXPECT_EQ(answer[6], Variant(false));
    EXPECT_EQ(answer[7].toString(), QString());
    EXPECT_EQ(answer[8].toString(), QString());
}

// A short request fails; another user's request fails where the database authenticated the
// connection's user, and on SQLite, which authenticates nobody, is answered as that user's.
TEST_P(LoginTest, AShortRequestOrAnotherUsersFails)
{
    QList<Variant> answer;
    QString error;
    QList<Variant> shortRequest = request(user, QStringLiteral("ZPrograma"));
    // Removing one of the eight items leaves the seven that the message has to report.
    shortRequest.removeLast();
    EXPECT_EQ(server->ProgramLogin(shortRequest, answer, error), 1);
    EXPECT_EQ(error, platform::appserver::msg::loginRequestSize(7));

    const int result = server->ProgramLogin(
        request(QStringLiteral("OTRO"), QStringLiteral("ZPrograma")), answer, error);
    if (isPostgres()) {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(error, platform::appserver::msg::loginOtherUser(QStringLiteral("OTRO"), user));
    } else {
        ASSERT_EQ(result, 0) << error.toStdString();
        // Company 3 is assigned to OTRO alone, so this shows that the companies follow the user in
        // the request.
        EXPECT_EQ(answer[7].toString(), QStringLiteral("3"));
    }
}

// The server takes only a company of the login's; before a login, and after a failed one, none.
TEST_P(LoginTest, AsignaEmpresaTakesOnlyTheCompaniesOfTheLogin)
{
    // Expects the company to be refused with exactly this text. If nothing is thrown, ADD_FAILURE
    // records it and the test goes on.
    const auto refused = [this](const Variant& company, const QString& text) {
        try {
            server->AsignaEmpresa({company});
            ADD_FAILURE() << "took company " << VarToStr(company).toStdString();
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), text);
        }
    };
    // Nobody has logged in yet, so the user's name in the message is empty and the text ends in a
    // blank and a full stop.
    refused(1, QStringLiteral("La empresa 1 no está asignada al usuario ."));

    QList<Variant> answer;
    QString error;
    ASSERT_EQ(server->ProgramLogin(request(user, QStringLiteral("ZPrograma")), answer, error), 0);
    server->AsignaEmpresa({2});
    EXPECT_EQ(server->company(), Variant(2));
    const QString notHers = QStringLiteral("La empresa %1 no está asignada al usuario %2.");
    // Company 3 is another user's, 9 is assigned but does not exist, and 0 is nobody's. The text
    // 1a must not pass as company 1 by its leading digit.
    for (const Variant& company :
         {Variant(3), Variant(9), Variant(0), Variant(QStringLiteral("1a"))})
        refused(company, notHers.arg(VarToStr(company), user));
    // A refusal leaves the company chosen before in place.
    EXPECT_EQ(server->company(), Variant(2));
    // A number given as text is taken too.
    server->AsignaEmpresa({QStringLiteral("1")});

    // An empty request fails, and with it the earlier login is forgotten: company 1, accepted just
    // above, is now refused with an empty user name.
    EXPECT_EQ(server->ProgramLogin({}, answer, error), 1);
    refused(1, QStringLiteral("La empresa 1 no está asignada al usuario ."));
}

ZN_INSTANTIATE_ENGINES(LoginTest);
