/*
 * Checks the suite's text files, which are written as Windows-1252 when every character fits and
 * otherwise as UTF-8 with a mark, and read back by looking at the bytes. Raw helpers put and fetch
 * the bytes, so that writer and reader are each held to the exact content and cannot hide a shared
 * mistake. A failed write must raise and leave the old file in place. Plain binary writing is
 * checked last, with its error text.
 */
#include "exceptions.h"
#include "testsupport.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace platform;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void putBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The characters Windows-1252 gives the bytes 0x80 to 0x9F, byte by byte.
const struct
{
    unsigned char byte;
    char16_t character;
} kHigh[] = {
    {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
    {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152},
    {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022},
    {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A},
    {0x9C, 0x0153}, {0x9E, 0x017E}, {0x9F, 0x0178},
};

// Lowers the size a file of this process may grow to, so a write fails even for root.
class FileSizeLimit
{
public:
    // The limit holds for the whole process, so keep the object's scope down to the write that
    // must fail.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // By default this signal ends the process. Ignored, it lets the write fail with an error
        // the code can report, so it must be set before the limit is lowered.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        // Only the soft limit changes; with the hard one kept, an ordinary user can raise it
        // again.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, so that the lowered limit is never in force with
        // the signal live.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

} // namespace

TEST(SuiteText, TheTwentySevenCharactersOfTheHighControlsAreWrittenAsWindows1252)
{
    // The range has 32 bytes, and 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character, which leaves
    // 27.
    static_assert(std::size(kHigh) == 27);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    QString text = QStringLiteral("Año ñ é\r\n");
    QByteArray expected = QByteArray("A\xF1o \xF1 \xE9\r\n");
    for (const auto& h : kHigh) {
        text += QChar(h.character);
        expected += char(h.byte);
    }
    writeSuiteText(path, text);
    EXPECT_EQ(bytesOf(path), expected);
    EXPECT_EQ(readSuiteText(path), text);
}

TEST(SuiteText, OneCharacterOutsideWindows1252MakesTheFileUtf8WithAMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    // U+0080 is a control character; Windows-1252 has the euro sign at that byte instead.
    for (const QString& odd :
         {QStringLiteral("\u03A9"), QStringLiteral("\u0080"), QStringLiteral("\U0001F600")}) {
        // The euro sign fits Windows-1252, so the added character alone decides the encoding of
        // the whole file.
        const QString text = QStringLiteral("€ y ") + odd;
        writeSuiteText(path, text);
        EXPECT_EQ(bytesOf(path), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
        EXPECT_EQ(readSuiteText(path), text);
    }
}

TEST(SuiteText, ReadsUtf8WithoutAMarkAndUndefinedBytesAsTheSameCodePoint)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    const struct
    {
        // Some literals are split before an a because a hex escape takes every hex digit that
        // follows: \xADa would be one escape.
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QByteArray("Compa\xC3\xB1\xC3\xAD"
                    "a"),
         QStringLiteral("Compañía")},
        {QByteArray("\xEF\xBB\xBF"
                    "a\xC3\xB1"),
         QStringLiteral("añ")},
        {QByteArray("Compa\xF1\xED"
                    "a \x80"),
         QStringLiteral("Compañía €")},
        {QByteArray("x\x81y\x8D\x8F\x90\x9D"), QStringLiteral("x\u0081y\u008D\u008F\u0090\u009D")},
        {QByteArray(), QString()},
    };
    for (const auto& c : cases) {
        // Valid UTF-8 is read as such even without a mark. F1 ED cannot be UTF-8, as F1 needs a
        // continuation byte next, so that text is read as Windows-1252 and its 0x80 becomes the
        // euro sign.
        putBytes(path, c.bytes);
        EXPECT_EQ(readSuiteText(path), c.text) << c.bytes.toHex().toStdString();
    }
    // Read back as they were, the undefined bytes are written as they were.
    putBytes(path, QByteArray("x\x81y"));
    writeSuiteText(path, readSuiteText(path));
    EXPECT_EQ(bytesOf(path), QByteArray("x\x81y"));
}

TEST(SuiteText, AFailedWriteRaisesAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    writeSuiteText(path, QStringLiteral("viejo"));
    {
        // The old text's 5 bytes are below the limit and the new text's 100 are above it, so the
        // write fails on its size.
        FileSizeLimit limit(16);
        EXPECT_THROW(writeSuiteText(path, QString(100, QLatin1Char('n'))), Exception);
    }
    EXPECT_EQ(bytesOf(path), QByteArray("viejo"));
    // A second visible file here would be a leftover of the failed write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.txt")});

    EXPECT_THROW(writeSuiteText(dir.filePath(QStringLiteral("no/t.txt")), QStringLiteral("x")),
                 Exception);
    // A missing file raises, unlike an empty one, which reads as empty text.
    EXPECT_THROW(readSuiteText(dir.filePath(QStringLiteral("nada.txt"))), Exception);
}

TEST(FileWhole, WritesTheBytesAsTheyAreAndAFailureCarriesTheCallersText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.bin"));
    // The length is given because the constructor would otherwise stop at the zero byte and make
    // an empty array.
    const QByteArray bytes("\x00\xFF\r\n", 4);
    writeFileWhole(path, bytes);
    EXPECT_EQ(bytesOf(path), bytes);

    const QString falta = dir.filePath(QStringLiteral("no/b.bin"));
    try {
        // The callback makes the whole message from the path and the reason. The reason's wording
        // is left unchecked, so only the start is compared.
        writeFileWhole(falta, bytes, [](const QString& ruta, const QString& motivo) {
            return QStringLiteral("propio ") + ruta + QStringLiteral(" / ") + motivo;
        });
        ADD_FAILURE() << "a file in a missing folder was written";
    } catch (const Exception& e) {
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("propio ") + falta + QStringLiteral(" / ")))
            << e.message().toStdString();
    }
    try {
        writeFileWhole(falta, bytes);
        ADD_FAILURE() << "a file in a missing folder was written";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("No se pudo escribir el archivo '") +
                                           falta + QStringLiteral("': ")))
            << e.message().toStdString();
    }
}
