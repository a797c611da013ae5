/*
 * Runs two tables of markup through the HTML helpers and compares the strings they return.
 * sanitizeHtml takes text that is already HTML and keeps a small set of tags and styles.
 * valueToHtml takes a plain value, escapes it and lets through bare bold tags on request. The
 * helpers are called directly, so no report or page is needed.
 */
#include "richtext.h"
#include "testsupport.h"

#include <QTextDocumentFragment>

#include <gtest/gtest.h>

using platform::report::sanitizeHtml;
using platform::report::valueToHtml;

namespace {

TEST(ReportRichText, KeepsOnlyTheSafeSubset)
{
    // What is dropped differs by row: an unknown tag goes but its text stays, while script and
    // style go with their content, to the end of the input if never closed. Sizes become points,
    // so 16px gives 16 * 72 / 96 = 12pt, and a relative size such as +2 is left out.
    const struct
    {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<b>R E S U E L V E</b>", "<b>R E S U E L V E</b>"},
        {"<B>x</B><I>y</I><u>z</u>", "<b>x</b><i>y</i><u>z</u>"},
        {"a<br/>b<BR>c", "a<br>b<br>c"},
        {"<p align=\"CENTER\">t</p><p align=\"middle\">u</p>", "<p align=\"center\">t</p><p>u</p>"},
        {"<p class=\"x\" onclick=\"alert(1)\">t</p>", "<p>t</p>"},
        {"<font size=\"4\" color=\"red\">x</font>",
         "<span style=\"font-size:13.5pt;color:#ff0000\">x</span>"},
        {"<font size=\"+2\" face=\"Arial\">x</font>", "<span>x</span>"},
        {"<span style=\"font-size: 16px; color: #00F; background: url(x)\">x</span>",
         "<span style=\"font-size:12pt;color:#0000ff\">x</span>"},
        {"<span style=\"color: expression(alert(1))\">x</span>", "<span>x</span>"},
        {"<img src=x onerror=alert(1)>ok", "ok"},
        {"<a href=\"javascript:alert(1)\">link</a>", "link"},
        {"<script>alert(1)</script>after", "after"},
        {"<STYLE>p{color:red}</style>after", "after"},
        {"<script>never closed", ""},
        {"<!-- note -->x<?php echo 1 ?><!DOCTYPE html>y", "xy"},
        {"<table><tr><td>cell</td></tr></table>", "cell"},
        {"1 < 2 & 3 > 2", "1 &lt; 2 &amp; 3 &gt; 2"},
        {"&amp; &lt;b&gt; &#233; &#xE9; &bogus", "&amp; &lt;b&gt; &#233; &#xE9; &amp;bogus"},
        {"<b title=\"a>b\">x</b>", "<b>x</b>"},
        {"<b", "&lt;b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sanitizeHtml(QString::fromUtf8(c.html)), QString::fromUtf8(c.expected)) << c.html;
}

TEST(ReportRichText, ValuesPrintAsThemselves)
{
    // With boldTagsOnly just the exact lower case tags pass, so in the fifth row the last </b>
    // survives although its opening tag, which has an attribute, was escaped.
    const struct
    {
        const char* value;
        bool boldTagsOnly;
        const char* plain; // what the reader sees
        const char* html;
    } cases[] = {
        {"<img src=x>", false, "<img src=x>", "&lt;img src=x&gt;"},
        {"<img src=x>", true, "<img src=x>", "&lt;img src=x&gt;"},
        {"<b>7</b> sin puntaje", true, "7 sin puntaje", "<b>7</b> sin puntaje"},
        {"<b>7</b>", false, "<b>7</b>", "&lt;b&gt;7&lt;/b&gt;"},
        {"<B>7</B> <b class=x>8</b>", true, "<B>7</B> <b class=x>8",
         "&lt;B&gt;7&lt;/B&gt; &lt;b class=x&gt;8</b>"},
        {"&lt;b&gt;", true, "&lt;b&gt;", "&amp;lt;b&amp;gt;"},
        {"a\nb", false, "a\nb", "a<br>b"},
        {"a  b", false, "a  b", "a &nbsp;b"},
    };
    for (const auto& c : cases) {
        const QString html = valueToHtml(QString::fromUtf8(c.value), c.boldTagsOnly);
        EXPECT_EQ(html, QString::fromUtf8(c.html)) << c.value;
        // The second of two spaces is written as a no-break space, so it is turned back before
        // comparing.
        QString plain = QTextDocumentFragment::fromHtml(html).toPlainText();
        EXPECT_EQ(plain.replace(QChar::Nbsp, QLatin1Char(' ')), QString::fromUtf8(c.plain))
            << c.value;
    }
}

} // namespace
