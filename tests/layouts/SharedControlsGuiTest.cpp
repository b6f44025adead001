/*
 * Tests the double spin control of the layouts, and the one-time loading of the layouts' bitmap
 * resources. The fixture builds a shown frame holding a control with range 0 to 1000, value 0 and
 * step 0.01, with no digits set. The tests check the text it shows for a value under each digit
 * count, that typed keys are kept when the field is left, and that it can be created by class name
 * or in two steps. AssertRecorder swaps the wx assertion handler for the life of one scope, so an
 * expected assertion is counted instead of failing the test.
 */
#include "SpinTyping.h"
#include "layouts/BitmapResources.h"
#include "layouts/wxSpinCtrlDouble_.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/xrc/xmlres.h>

namespace {

// Records wx assertions instead of failing the test on them.
class AssertRecorder
{
public:
    // Keeps the handler it replaces so the destructor can put it back, and empties the shared list
    // so only assertions raised while this recorder lives are counted.
    AssertRecorder() : m_previous(wxSetAssertHandler(&AssertRecorder::Record)) { messages().clear(); }
    ~AssertRecorder() { wxSetAssertHandler(m_previous); }
    static std::vector<wxString>& messages()
    {
        // A function-local static, because the static Record has no instance to write into.
        static std::vector<wxString> recorded;
        return recorded;
    }

private:
    // Of the handler's file, line, function, condition and message, only the condition and message
    // are kept, joined by ": ".
    static void Record(const wxString&, int, const wxString&, const wxString& cond, const wxString& msg)
    {
        messages().push_back(cond + ": " + msg);
    }
    wxAssertHandler_t m_previous;
};

class SpinCtrlTest : public ::testing::Test
{
protected:
    SpinCtrlTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "spin"))
    {
        // Digits are left unset here, so each test starts from 0 digits and the "%f" format.
        m_spin = new wxSpinCtrlDouble_(m_frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       wxSP_ARROW_KEYS, 0, 1000, 0, 0.01);
        m_frame->Show();
    }
    // Destroying the frame also destroys its child control, so the control is never deleted on its
    // own.
    ~SpinCtrlTest() override { m_frame->Destroy(); }

    wxFrame* m_frame;
    wxSpinCtrlDouble_* m_spin; // owned by the frame
};

// With 0 digits the format is "%f", whose default of six decimals turns 1.5 into "1.500000".
TEST_F(SpinCtrlTest, AFreshControlShowsSixDecimals)
{
    EXPECT_EQ(0u, m_spin->GetDigits());
    EXPECT_EQ("%f", m_spin->GetFormat());
    m_spin->SetValue(1.5);
    EXPECT_EQ("1.500000", m_spin->GetTextValue());
    EXPECT_EQ("1.500000", m_spin->FormatValue(1.5));
}

TEST_F(SpinCtrlTest, SetDigitsShowsTheValueAgainWithThatManyDecimals)
{
    m_spin->SetValue(1.5);
    m_spin->SetDigits(2);
    EXPECT_EQ(2u, m_spin->GetDigits());
    EXPECT_EQ("%0.2lf", m_spin->GetFormat());
    EXPECT_EQ("1.50", m_spin->GetTextValue());
    m_spin->SetValue(12.3);
    EXPECT_EQ("12.30", m_spin->GetTextValue());
}

// The text never rounds a value away: with 0 digits, 2.6 shows as "2.6" rather than "3", and with
// 2 digits, 12.345 keeps all three decimals rather than showing 12.35.
TEST_F(SpinCtrlTest, AValueWithMoreDecimalsThanShownShowsThemRatherThanAnotherPrice)
{
    m_spin->SetDigits(0);
    m_spin->SetValue(3);
    EXPECT_EQ("3", m_spin->GetTextValue());
    m_spin->SetValue(2.6);
    EXPECT_EQ("2.6", m_spin->GetTextValue());
    m_spin->SetDigits(2);
    m_spin->SetValue(12.345);
    EXPECT_EQ("12.345", m_spin->GetTextValue());
}

TEST_F(SpinCtrlTest, SetDigitsSendsNoChangeEvent)
{
    int changes = 0;
    m_spin->Bind(wxEVT_SPINCTRLDOUBLE, [&changes](wxSpinDoubleEvent&) { ++changes; });
    m_spin->SetValue(3.25);
    m_spin->SetDigits(1);
    m_spin->SetDigits(3);
    // Lets any change event the control queued be delivered before the count is checked.
    wxYield();
    EXPECT_EQ(0, changes);
    EXPECT_EQ("3.250", m_spin->GetTextValue());
}

// Twenty digits are taken; twenty-one raise exactly one wx assertion, and the digits, format and
// text stay those of the 2 set just before.
TEST_F(SpinCtrlTest, TwentyDigitsWorkAndTwentyOneAssertAndChangeNothing)
{
    m_spin->SetValue(0.5);
    m_spin->SetDigits(20);
    EXPECT_EQ(20u, m_spin->GetDigits());
    EXPECT_EQ("0.50000000000000000000", m_spin->GetTextValue());
    m_spin->SetDigits(2);
    {
        AssertRecorder recorder;
        m_spin->SetDigits(21);
        ASSERT_EQ(1u, AssertRecorder::messages().size());
        EXPECT_NE(wxNOT_FOUND, AssertRecorder::messages()[0].Find("too many digits for wxSpinCtrlDouble"));
    }
    EXPECT_EQ(2u, m_spin->GetDigits());
    EXPECT_EQ("%0.2lf", m_spin->GetFormat());
    EXPECT_EQ("0.50", m_spin->GetTextValue());
}

// Every key typed stays: a text the field's rule refuses, or a number beyond
// the range (0 to 1000), is kept as typed when the field is left, and the
// value stays; a number the field takes becomes its value.
TEST_F(SpinCtrlTest, TypedKeysStayAndOnlyANumberTheFieldTakesBecomesItsValue)
{
    m_spin->SetField(TypedNumber::Quantity("Quantity"));
    m_spin->SetValue(3);
    // The cases run in order on one control, so each starts from the value the last one left:
    // every text refused keeps 3, and only " 7" and then "1,000" change it, with the comma and the
    // space gone from what is shown.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"0.5", 3, "0.5"},   {"1e3", 3, "1e3"}, {"-2", 3, "-2"},        {"", 3, ""},
        {"5000", 3, "5000"}, {" 7", 7, "7"},    {"1,000", 1000, "1000"}}; // typed, value, shown
    for(const auto& [keys, value, shown] : cases) {
        TypeKeysOverSpin(m_spin, keys);
        LeaveSpin(m_spin);
        EXPECT_EQ(value, m_spin->GetValue()) << keys;
        EXPECT_EQ(shown, m_spin->GetTextValue()) << keys;
    }
}

TEST(SpinCtrlClass, ResourceLoadersCanCreateItByName)
{
    // Finds the class by the name a resource file would give, then creates it as a loader would,
    // with the default constructor.
    wxClassInfo* info = wxClassInfo::FindClass("wxSpinCtrlDouble_");
    ASSERT_NE(nullptr, info);
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxSpinCtrlDouble)));
    std::unique_ptr<wxObject> object(info->CreateObject());
    ASSERT_NE(nullptr, object);
    auto* spin = dynamic_cast<wxSpinCtrlDouble_*>(object.get());
    ASSERT_NE(nullptr, spin);
    EXPECT_EQ(0u, spin->GetDigits());
    EXPECT_EQ("%f", spin->GetFormat());
}

TEST(SpinCtrlClass, ADefaultConstructedControlCreatedLaterFollowsItsDigits)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "spin");
    // The digits are set before Create, so the starting value 1.25 already shows with three
    // decimals.
    auto* spin = new wxSpinCtrlDouble_;
    spin->SetDigits(3);
    ASSERT_TRUE(spin->Create(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, 0, 10, 1.25, 0.001));
    EXPECT_EQ("1.250", spin->GetTextValue());
    // The control is the frame's child and goes with it.
    frame->Destroy();
}

TEST(BitmapResources, TheFirstLayoutLoadsTheKeyboardImageAndLaterOnesLoadNothing)
{
    // Another test may have loaded the resources already, so only the change is checked: the call
    // returns true when it loads them and false when they were there before, and a second call
    // always returns false.
    const bool loadedBefore = g_bitmapResourcesLoaded;
    const bool loadedNow = EnsureBitmapResources();
    EXPECT_NE(loadedBefore, loadedNow);
    EXPECT_TRUE(g_bitmapResourcesLoaded);
    EXPECT_FALSE(EnsureBitmapResources());

    const wxBitmap keyboard = wxXmlResource::Get()->LoadBitmap("keyboard");
    ASSERT_TRUE(keyboard.IsOk());
    EXPECT_EQ(24, keyboard.GetWidth());
    EXPECT_EQ(24, keyboard.GetHeight());
    EXPECT_TRUE(keyboard.ConvertToImage().HasAlpha());

    wxFileSystem fileSystem;
    // The image and its resource index are read from wx's memory file system under the resource's
    // prefix; the probe file must not be found there.
    std::unique_ptr<wxFSFile> image(fileSystem.OpenFile("memory:XRC_resource/tessrin_bitmaps$keyboard.png"));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ("image/png", image->GetMimeType());
    std::unique_ptr<wxFSFile> index(
        fileSystem.OpenFile("memory:XRC_resource/tessrin_bitmaps$tessrin_bitmaps.xrc"));
    ASSERT_NE(nullptr, index);
    EXPECT_EQ("text/xml", index->GetMimeType());
    std::unique_ptr<wxFSFile> probe(fileSystem.OpenFile("memory:XRC_resource/dummy_file"));
    EXPECT_EQ(nullptr, probe) << "the probe file is removed again";
}

} // namespace
