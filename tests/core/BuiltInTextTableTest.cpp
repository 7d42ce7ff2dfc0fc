#include "core/BuiltInTextTable.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
    juce::String utf8 (const char* text)
    {
        return juce::String (juce::CharPointer_UTF8 (text));
    }

    struct BuiltInCase
    {
        const char* textId;
        const char* expected; // UTF-8
    };

    // Texts the built-in language must show exactly: messages, dialog buttons and
    // menu items quoted elsewhere, texts with leading or trailing blanks, line breaks
    // and literal Latin entries.
    const BuiltInCase builtInCases[] =
    {
        { "4",   "文件名" },
        { "53",  "文件" },
        { "20",  "首先选择一个你需要切片的midi文件  ^_^" },
        { "47",  "取消" },
        { "64",  "无法打开文件：" },
        { "70",  "无法创建文件，请确保当前系统帐号有读写权限！" },
        { "71",  "简体中文" },
        { "81",  "Hirajoshi" },
        { "93",  "上下倒置 ( E ) " },
        { "102", "和弦（琶音 Up:Ctrl[Cmd], Down:Shift, UpDown:Ctrl[Cmd]+Shift" },
        { "122", "无法删除文件，请确保其他程序没有使用该文件，并确定你的帐号权限" },
        { "145", "【提示：量化绘制音符需要启用网格吸附（G）】\n当前音符量化已经修改为：" },
        { "147", "操作提示：\n在文件浏览器选择您要解析的MIDI文件。\n或者直接拖动一个midi文件到钢琴窗中。" },
        { "166", "Arpeggio" },
        { "174", "Korvanta" },
        { "251", "已经存在同名的短语包，请将要导入的短语包改名后重新导入，例如你可以string.pfs改名成string-1.pfs" },
        { "263", "请选择要应用律动的音符！" },
        { "u8char_DefaultSansSerifTypefaceName", "阿里巴巴普惠体" },
        { "u8char_soffVesion", "   v 2.0.22" },
    };
}

TEST (BuiltInTextTableTest, AnswersTheBuiltInChineseTexts)
{
    for (const auto& c : builtInCases)
    {
        SCOPED_TRACE (c.textId);
        EXPECT_EQ (config::getBuiltInText (c.textId), utf8 (c.expected));
        EXPECT_STREQ (config::getBuiltInTextUtf8 (c.textId), c.expected);
    }
}

TEST (BuiltInTextTableTest, UnknownOrNearMissIdsAnswerEmpty)
{
    // 262 is a gap in the table; the others differ from real keys only in form.
    const char* const misses[] = { "262", "0", "01", " 1", "1 ", "265", "146", "", "u8char_softName",
                                   "U8CHAR_SOFFVESION", "1\n" };

    for (auto* id : misses)
    {
        SCOPED_TRACE (juce::String ("id '") + id + "'");
        EXPECT_TRUE (config::getBuiltInText (id).isEmpty());

        const char* raw = config::getBuiltInTextUtf8 (id);
        ASSERT_NE (raw, nullptr);
        EXPECT_EQ (std::strlen (raw), (size_t) 0);
    }
}

TEST (BuiltInTextTableTest, EveryListedIdHasAText)
{
    // The table covers every id from 1 to 264 except its gaps, plus the two named keys;
    // a broken sort order would make the binary search miss some of them.
    const int gaps[] = { 146, 154, 155, 156, 157, 158, 159, 160, 161, 173, 198, 199, 203,
                         208, 209, 210, 211, 212, 250, 257, 262 };
    int found = 0;

    for (int id = 1; id <= 264; ++id)
    {
        const bool isGap = std::find (std::begin (gaps), std::end (gaps), id) != std::end (gaps);
        SCOPED_TRACE (id);
        EXPECT_EQ (config::getBuiltInText (juce::String (id)).isNotEmpty(), ! isGap);
        found += isGap ? 0 : 1;
    }

    EXPECT_EQ (config::getNumBuiltInTexts(), found + 2);
}

namespace
{
    struct ShippedFileCase
    {
        const char* data;
        int size;
        const char* rootId;
        const char* item1;
        const char* item47;
    };
}

TEST (BuiltInTextTableTest, ShippedLanguageFilesReadBackThroughJuce)
{
    // The language files store CR LF line ends; the framework's parser must hand the
    // interface single line feeds, and every item must be an id the built-in table knows.
    const ShippedFileCase files[] =
    {
        { BinaryData::English_xml, BinaryData::English_xmlSize, "en", "(Ctrl + K) \nShortCut Introduction", "Cancel" },
        { BinaryData::JP_xml, BinaryData::JP_xmlSize, "jp", "(Ctrl + K) \nショートカットの紹介", "キャンセル" },
    };

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.rootId);
        const auto text = juce::String::fromUTF8 (file.data, file.size);
        ASSERT_TRUE (text.contains ("\r\n"));

        const auto root = juce::XmlDocument::parse (text);
        ASSERT_NE (root, nullptr);
        EXPECT_TRUE (root->hasTagName ("language"));
        EXPECT_EQ (root->getStringAttribute ("id"), file.rootId);

        juce::StringArray ids;
        for (auto* item : root->getChildIterator())
        {
            const auto id = item->getStringAttribute ("id");
            SCOPED_TRACE (id);
            ids.add (id);
            EXPECT_TRUE (config::getBuiltInText (id).isNotEmpty());
            EXPECT_FALSE (item->getAllSubText().containsChar ('\r'));
            EXPECT_TRUE (item->getAllSubText().isNotEmpty());
            EXPECT_EQ (item->hasAttribute ("Tips"), id == "71");
        }

        // Every built-in id except the built-in-only 166 and the two named keys.
        EXPECT_EQ (ids.size(), config::getNumBuiltInTexts() - 3);
        EXPECT_FALSE (ids.contains ("166"));
        EXPECT_FALSE (ids.contains ("262"));

        EXPECT_EQ (root->getChildByAttribute ("id", "1")->getAllSubText(), utf8 (file.item1));
        EXPECT_EQ (root->getChildByAttribute ("id", "47")->getAllSubText(), utf8 (file.item47));
        EXPECT_EQ (root->getChildByAttribute ("id", "71")->getAllSubText(),
                   "\\xe7\\xae\\x80\\xe4\\xbd\\x93\\xe4\\xb8\\xad\\xe6\\x96\\x87");
    }
}
