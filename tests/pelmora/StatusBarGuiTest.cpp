/*
 * Checks pmStatusBar inside a shown 900 by 300 frame. Items appended with a requested width and an
 * optional window get consecutive field numbers, and an item with no window gets a wxStaticText
 * that the bar owns. Relayout places each window inside its field and widens fitted ones, and
 * SetStatusText writes into the item's label, its tool tip and an observer. The last test renders
 * a label and a pmStatusText through GTK and cairo, pumping events until their pixels match. Each
 * test builds its own frame in SetUp and has it deleted in TearDown.
 */
#include "EventPump.h"
#include "pelmora/pmStatusBar.h"
#include "pelmora/pmStatusText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

extern "C" {
// These opaque cairo and GTK declarations serve Drawn, which treats GetHandle as a GtkWidget
// pointer, as it is under wxGTK.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _GtkWidget GtkWidget;
cairo_surface_t* cairo_image_surface_create(int format, int width, int height);
unsigned char* cairo_image_surface_get_data(cairo_surface_t* surface);
int cairo_image_surface_get_stride(cairo_surface_t* surface);
void cairo_surface_destroy(cairo_surface_t* surface);
cairo_t* cairo_create(cairo_surface_t* target);
void cairo_destroy(cairo_t* cr);
void gtk_widget_draw(GtkWidget* widget, cairo_t* cr);
void gtk_container_check_resize(GtkWidget* container);
}

namespace {
// What the toolkit draws of a window, on white: from its own drawing, where
// the display may still show an older picture.
std::vector<unsigned char> Drawn(wxWindow& window)
{
    const wxSize size = window.GetSize();
    cairo_surface_t* surface = cairo_image_surface_create(1 /* RGB24 */, size.x, size.y);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows lie stride bytes apart, which may be more than width times four, so the count is stride
    // times height and padding bytes are compared too.
    const int bytes = cairo_image_surface_get_stride(surface) * size.y;
    // Pixels the widget does not paint stay white, so two windows that paint alike compare equal.
    std::fill_n(data, bytes, 0xff);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(static_cast<GtkWidget*>(window.GetHandle()), cr);
    cairo_destroy(cr);
    // data belongs to the surface, so the bytes are copied out before it is destroyed.
    std::vector<unsigned char> pixels(data, data + bytes);
    cairo_surface_destroy(surface);
    return pixels;
}

class StatusBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "status", wxDefaultPosition, wxSize(900, 300));
        m_bar = new pmStatusBar(m_frame);
        m_frame->SetStatusBar(m_bar);
        m_frame->Show();
    }
    void TearDown() override
    {
        // Destroy only schedules the deletion, and ProcessIdle carries it out so no frame outlives
        // its test.
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    wxFrame* m_frame = nullptr;
    pmStatusBar* m_bar = nullptr;
};

TEST_F(StatusBarTest, EachItemHoldsItsWindowAndKnowsItsField)
{
    auto* button = new wxButton(m_bar, wxID_ANY, "Q");
    auto* icons = new wxStaticBitmap(m_bar, wxID_ANY, wxNullBitmap);
    pmStatusBarItem* first = m_bar->AppendItem(3, button, 1, 1, 2, 0);
    // With no window given, the bar creates a wxStaticText child and owns it, as checked below,
    // while the caller's button stays unowned.
    pmStatusBarItem* text = m_bar->AppendItem(100, nullptr, 5, 2, 5, 0);
    pmStatusBarItem* stretch = m_bar->AppendItem(-1, nullptr, 5, 2, 5, 0);
    pmStatusBarItem* iconItem = m_bar->AppendItem(40, icons, 5, 2, 5, 0);
    // fitWindow is set after the append, so Relayout is called to apply it.
    first->fitWindow = true; // the 3 pixels asked for cannot hold the button
    m_bar->Relayout();

    EXPECT_EQ(0, first->field);
    EXPECT_EQ(1, text->field);
    EXPECT_EQ(2, stretch->field);
    EXPECT_EQ(3, iconItem->field);
    EXPECT_EQ(button, first->window);
    EXPECT_EQ(icons, iconItem->window);
    EXPECT_FALSE(first->ownsWindow);
    ASSERT_NE(nullptr, text->window);
    EXPECT_TRUE(text->ownsWindow);
    EXPECT_NE(nullptr, dynamic_cast<wxStaticText*>(text->window));
    EXPECT_EQ(m_bar, text->window->GetParent());
    EXPECT_EQ(4, m_bar->GetFieldsCount());
    EXPECT_EQ(iconItem, m_bar->GetItem(3));
    EXPECT_EQ(nullptr, m_bar->GetItem(4));

    // Every window sits inside its own field, margins taken off.
    for(size_t i = 0; i < m_bar->GetItemCount(); ++i) {
        const pmStatusBarItem* item = m_bar->GetItem(i);
        wxRect field;
        ASSERT_TRUE(m_bar->GetFieldRect(item->field, field));
        const wxRect placed = item->window->GetRect();
        // Only the left edge allows for marginLeft; the right edge may reach the field's own
        // right.
        EXPECT_GE(placed.x, field.x + item->marginLeft) << "field " << i;
        EXPECT_LE(placed.GetRight(), field.GetRight()) << "field " << i;
    }
}

TEST_F(StatusBarTest, AFittedItemWidensToItsWindow)
{
    auto* button = new wxButton(m_bar, wxID_ANY, "A rather long label");
    pmStatusBarItem* item = m_bar->AppendItem(3, button, 1, 1, 2, 0);
    item->fitWindow = true;
    // No Relayout is called here, so this append has to apply the fitWindow set above.
    m_bar->AppendItem(100, nullptr, 5, 2, 5, 0); // relays out the bar
    wxRect field;
    ASSERT_TRUE(m_bar->GetFieldRect(item->field, field));
    EXPECT_GE(field.width, button->GetBestSize().GetWidth());
}

TEST_F(StatusBarTest, TextGoesIntoTheFieldsOwnLabelAndIsObserved)
{
    std::vector<std::pair<int, wxString>> seen;
    // The observer sees each text that reaches a field. Fields 9 and -1 do not exist, so after
    // three calls seen holds one entry and GetStatusText(9) is empty.
    m_bar->SetTextObserver([&seen](int field, const wxString& text) { seen.emplace_back(field, text); });
    auto* button = new wxButton(m_bar, wxID_ANY, "Q");
    m_bar->AppendItem(3, button, 1, 1, 2, 0);
    pmStatusBarItem* account = m_bar->AppendItem(100, nullptr, 5, 2, 5, 0);

    m_bar->SetStatusText("Account [alice]", account->field);
    // On as many lines as the field needs.
    wxString shown = static_cast<wxStaticText*>(account->window)->GetLabel();
    // The label may break the text into lines with newlines, so those become spaces again before
    // comparing.
    shown.Replace("\n", " ");
    EXPECT_EQ("Account [alice]", shown);
    EXPECT_EQ("Account [alice]", m_bar->GetStatusText(account->field));
    EXPECT_EQ("Q", button->GetLabel()); // a window of the caller's is not written over

    m_bar->SetStatusText("nowhere", 9);
    m_bar->SetStatusText("nowhere", -1);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(1, seen[0].first);
    EXPECT_EQ("Account [alice]", seen[0].second);
    EXPECT_EQ("", m_bar->GetStatusText(9));
}
TEST_F(StatusBarTest, AFittedLabelWidensToItsTextAndACutTextShowsWholeAsATip)
{
    pmStatusBarItem* clock = m_bar->AppendItem(10, nullptr, 5, 2, 5, 0);
    clock->fitWindow = true;
    pmStatusBarItem* account = m_bar->AppendItem(60, nullptr, 5, 2, 5, 0);

    const wxString time = "2026-12-09 13:16:15";
    m_bar->SetStatusText(time, clock->field);
    EXPECT_GE(clock->window->GetSize().GetWidth(), clock->window->GetTextExtent(time).GetWidth());
    // A text that fits gets no tool tip. The long line in the 60-pixel field gets itself as its
    // tip, and a short text clears the tip again.
    EXPECT_EQ(clock->window->GetToolTipText(), "");
    // The same text in a larger font is measured again.
    clock->window->SetFont(clock->window->GetFont().Scaled(1.5f));
    m_bar->Relayout();
    EXPECT_GE(clock->window->GetSize().GetWidth(), clock->window->GetTextExtent(time).GetWidth());

    const wxString line = "[ Spot ] Status [Normal] Balance [200000.00] Frozen [5803.20]";
    m_bar->SetStatusText(line, account->field);
    EXPECT_EQ(account->window->GetToolTipText(), line);
    m_bar->SetStatusText("short", account->field);
    EXPECT_EQ(account->window->GetToolTipText(), "");
    // Wrapped in its field, and whole on one line once the field is wide.
    auto* label = static_cast<wxStaticText*>(account->window);
    // At 60 pixels the label must hold a newline and at 600 none; the text is set again after each
    // Relayout.
    for(const int width : {60, 600}) {
        account->width = width;
        m_bar->Relayout();
        m_bar->SetStatusText(line, account->field);
        EXPECT_EQ(label->GetLabel().Contains("\n"), width == 60) << width;
    }
}

TEST_F(StatusBarTest, ADrawnTextLooksAsTheLabelAndFollowsItsTextsSize)
{
    // A button higher than the texts, as the host's quick-order button is.
    m_bar->AppendItem(3, new wxButton(m_bar, wxID_ANY, "Q"), 1, 1, 2, 0)->fitWindow = true;
    pmStatusBarItem* label = m_bar->AppendItem(10, nullptr, 5, 2, 5, 0);
    // The drawn item gets a pmStatusText as its window, so the bar creates no label for it. Both
    // fields get the same texts and are compared pixel for pixel.
    pmStatusBarItem* drawn = m_bar->AppendItem(10, new pmStatusText(m_bar), 5, 2, 5, 0);
    label->fitWindow = drawn->fitWindow = true;
    int paints = 0; // the toolkit's drawing below paints too
    // ++paints > 0 is always true, so each paint is counted and still passed on to the default
    // drawing.
    drawn->window->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) { event.Skip(++paints > 0); });
    std::vector<unsigned char> before;
    // The last comes back to the first, measured and laid out before in the
    // smaller font.
    const wxString times[] = {"2026-12-09 13:16:15", "2026-12-09 13:16:16", "Wed 13:16",
                              "Wed 13:16",           "Wed 13:16",           "2026-12-09 13:16:15"};
    // Steps 3 and 4 repeat the previous text, so only the new colour or the larger font can give
    // the changed picture that the check below requires.
    for(const wxString& time : times) {
        if(&time == &times[3]) { // again, in another colour
            label->window->SetForegroundColour(wxColour(0, 0, 255));
            drawn->window->SetForegroundColour(wxColour(0, 0, 255));
        }
        if(&time == &times[4]) { // again, in a larger font
            label->window->SetFont(label->window->GetFont().Scaled(1.5f));
            drawn->window->SetFont(label->window->GetFont());
            m_bar->Relayout();
        }
        m_bar->SetStatusText(time, label->field);
        m_bar->SetStatusText(time, drawn->field);
        // Pixel for pixel once the label shows it (a font at the toolkit's next frames).
        bool repainted = false;
        std::vector<unsigned char> shown;
        EXPECT_TRUE(PumpUntil(
            [&] {
                repainted = repainted || paints > 0;
                // Pending size changes are applied before drawing, so both windows are drawn at
                // their new sizes.
                gtk_container_check_resize(static_cast<GtkWidget*>(m_frame->GetHandle()));
                shown = Drawn(*label->window);
                const bool same = shown == Drawn(*drawn->window);
                paints = 0;
                // This passes once the label's picture differs from the last step's, both pictures
                // are equal byte for byte, and the drawn window has painted since the text was
                // set.
                return shown != before && same && repainted;
            },
            std::chrono::seconds(5)))
            << time;
        before = shown;
    }
}
} // namespace
