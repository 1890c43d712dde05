// The list as other programs read it: a fill reaches the ListBox control whole and in order,
// its horizontal extent lets the widest entry be scrolled fully into view, and selection and
// clearing act on the control itself.
#include "commands/EntryStore.h"
#include "commands/ViewAPIsCommands.h"
#include "common/RaisedError.h"
#include "tests/support/NamedRow.h"
#include "tests/win32/ModalDriver.h"
#include "tests/win32/OpenWindow.h"
#include "win32/ControlIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvane::testing {
namespace {

using namespace orvane::win32;

std::u16string Repeat(std::u16string_view part, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

struct FillRow : NamedRow {
    std::vector<Text> Names;
};

std::vector<Text> Numbered(int Count) {
    std::vector<Text> names;
    for (int i = 0; i < Count; ++i) {
        const std::string digits = "Export" + std::to_string(i);
        names.emplace_back(digits.begin(), digits.end());
    }
    return names;
}

class ListFillTest : public OpenWindow, public ::testing::WithParamInterface<FillRow> {
protected:
    // Kept: under Wine each GetDlgItem asks the server, and the tests read thousands of entries.
    void SetUp() override {
        OpenWindow::SetUp();
        ListHandle = Control(ListControlId);
    }
    HWND List() const { return ListHandle; }
    HWND ListHandle = nullptr;

    // The list shown a listing of these names, as the commands hand one over.
    void Fill(const std::vector<Text>& Names) {
        Window.Services().ListClear();
        Listing.Clear();
        for (const Text& name : Names)
            Listing.Append(name, EntryMark);
        Window.Services().ListShow(Listing);
        ASSERT_EQ(Window.Services().ListCount(), static_cast<std::int32_t>(Names.size()));
    }
    EntryStore Listing;

    std::wstring ControlText(int Index) const {
        const LRESULT length = SendMessageW(List(), LB_GETTEXTLEN, static_cast<WPARAM>(Index), 0);
        if (length < 0)
            return L"<no entry>";
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(List(), LB_GETTEXT, static_cast<WPARAM>(Index),
                     reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return text;
    }

    // Every entry measured in the list's font, the oracle for the extent.
    int WidestInListFont(const std::vector<Text>& Names) const {
        const HDC dc = GetDC(List());
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(List(), WM_GETFONT, 0, 0)));
        int widest = 0;
        for (const Text& name : Names) {
            const Text entry = name + Text(EntryMark);
            SIZE size{};
            GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(entry.c_str()),
                                  static_cast<int>(entry.size()), &size);
            widest = std::max<int>(widest, size.cx);
        }
        SelectObject(dc, old);
        ReleaseDC(List(), dc);
        return widest;
    }
};

TEST_P(ListFillTest, PutsEveryEntryIntoTheControlInOrder) {
    const std::vector<Text>& names = GetParam().Names;
    Fill(names);
    ASSERT_EQ(SendMessageW(List(), LB_GETCOUNT, 0, 0), static_cast<LRESULT>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Text expected = names[i] + Text(EntryMark);
        ASSERT_EQ(ControlText(static_cast<int>(i)), std::wstring(expected.begin(), expected.end()))
            << "entry " << i;
    }
}

TEST_P(ListFillTest, HorizontalExtentReachesTheWidestEntry) {
    const std::vector<Text>& names = GetParam().Names;
    Fill(names);
    const int widest = WidestInListFont(names);
    const LRESULT extent = SendMessageW(List(), LB_GETHORIZONTALEXTENT, 0, 0);
    EXPECT_GE(extent, widest);
    // A margin, not a second list's width.
    EXPECT_LE(extent, widest + 40);
}

INSTANTIATE_TEST_SUITE_P(
    Win32List, ListFillTest,
    ::testing::Values(FillRow{{"OneEntry"}, {u"GetProcAddress"}},
                      FillRow{{"EmptyName"}, {u"", u"A"}},
                      FillRow{{"LongMangledNameAmongShortOnes"},
                              {u"a",
                               u"_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE" +
                                   Repeat(u"_M_replace_aux", 20) + u"EyyyDi",
                               u"b"}},
                      // The widest entry is not the one with the most characters.
                      FillRow{{"WideLettersBeatMoreNarrowOnes"},
                              {Repeat(u"i", 40), Repeat(u"W", 30), u"x"}},
                      FillRow{{"NamesOutsideAscii"},
                              {u"Gr\u00f6\u00dfe", u"\u540d\u524d\u4e00\u89a7", u"caf\u00e9"}},
                      // Beyond a 16-bit count.
                      FillRow{{"MoreThanA16BitCount"}, Numbered(70'000)}),
    RowName);

using Win32ListTest = ListFillTest;

TEST_F(Win32ListTest, ScrollBarsShowOnceTheEntriesNeedThem) {
    EXPECT_EQ(StyleOf(ListControlId) & WS_HSCROLL, 0) << "an empty list";
    std::vector<Text> names = Numbered(50);
    names.push_back(Repeat(u"LongName", 20));
    Fill(names);
    const LONG_PTR style = StyleOf(ListControlId);
    EXPECT_NE(style & WS_VSCROLL, 0);
    EXPECT_NE(style & WS_HSCROLL, 0);
}

// The list is owner-drawn so that an unusual name is drawn escaped: the control still holds
// the entry itself for other programs, and its extent reaches the end of the escaped drawing.
TEST_F(Win32ListTest, UnusualNamesReadAsTheyAreAndScrollToTheirEscapedEnd) {
    const Text name = u"RTL_\u202E" + Repeat(u"evil", 20) + u"\n";
    Fill({name, u"Plain"});
    const Text entry = name + Text(EntryMark);
    EXPECT_EQ(ControlText(0), std::wstring(entry.begin(), entry.end()));
    const Text drawn = u"RTL_\\u{202E}" + Repeat(u"evil", 20) + u"\\n";
    EXPECT_GE(SendMessageW(List(), LB_GETHORIZONTALEXTENT, 0, 0), WidestInListFont({drawn}));
}

TEST_F(Win32ListTest, ClearEmptiesTheControlAndItsExtent) {
    Fill({Repeat(u"Name", 30), u"Other"});
    Window.Services().ListClear();
    EXPECT_EQ(SendMessageW(List(), LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(List(), LB_GETHORIZONTALEXTENT, 0, 0), 0);
    EXPECT_EQ(Window.Services().ListCount(), 0);
}

TEST_F(Win32ListTest, SelectionIsTheControlsOwn) {
    Fill(Numbered(1000));
    Window.Services().SetListIndex(999);
    EXPECT_EQ(SendMessageW(List(), LB_GETCURSEL, 0, 0), 999);
    EXPECT_GT(SendMessageW(List(), LB_GETTOPINDEX, 0, 0), 0) << "scrolled into view";

    SendMessageW(List(), LB_SETCURSEL, 5, 0); // as a click would
    EXPECT_EQ(Window.Services().ListIndex(), 5);

    Window.Services().SetListIndex(-1);
    EXPECT_EQ(SendMessageW(List(), LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(Window.Services().ListIndex(), -1);
}

TEST_F(Win32ListTest, IndexOutsideTheListRaises381) {
    Fill(Numbered(3));
    for (const std::int32_t index : {3, -2}) {
        try {
            Window.Services().SetListIndex(index);
            ADD_FAILURE() << "no error for index " << index;
        } catch (const RaisedError& error) {
            EXPECT_EQ(error.Number, 381);
            EXPECT_EQ(error.Source, u"List box");
            const std::string digits = std::to_string(index);
            EXPECT_EQ(error.Description, u"The entry index " + Text(digits.begin(), digits.end()) +
                                             u" lies outside the list of 3 entries.");
        }
    }
}

TEST_F(Win32ListTest, MessageBoxShowsOverTheWholeFill) {
    Fill(Numbered(500));
    LRESULT countBehindTheBox = -1;
    std::deque<ModalDriver::Step> steps;
    steps.push_back([&](HWND dialog) {
        countBehindTheBox = SendMessageW(List(), LB_GETCOUNT, 0, 0);
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    const ModalDriver driver(Main(), std::move(steps));
    Window.Services().MsgBox(u"The DLL file was invalid!", 65584, Text(u"API call: File APIs"));
    EXPECT_EQ(countBehindTheBox, 500);
}

} // namespace
} // namespace orvane::testing
