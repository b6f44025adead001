/*
 * Implements each IConnectionHost callback by storing its argument in a public field, so a test
 * can drive the connection layer and then read back the status fields, colours, connection states,
 * logs, message boxes, kick-outs and accepted passwords. The queries answer from fields the test
 * fills in beforehand: hidden notice kinds, market ids, config flags, server text and the two
 * address lists. Each instance keeps its own record and shares no state.
 */
#pragma once
// The plug-in object as the connection layer sees it, recording what it is told.
#include "connection/IConnectionHost.h"

#include <map>
#include <set>
#include <vector>

class FakeConnectionHost : public IConnectionHost
{
public:
    // Two trade addresses and one market-data address are seeded, so both address lists are
    // non-empty from the start.
    FakeConnectionHost()
    {
        trade.Add("127.0.0.1:1");
        trade.Add("127.0.0.1:2");
        md.Add("127.0.0.1:3");
    }

    // A later text for the same field replaces the earlier one, so only the last text per field is
    // kept.
    void SetStatusField(int field, const wxString& text) override { fields[field] = text; }
    void SetStatusFieldColour(int field, StatusColour colour) override { colours[field] = colour; }
    void TellConnectionState(const wxArrayString& state) override { states.push_back(state); }
    int GetBlinkPhase() const override { return blinkPhase; }
    void OutputLog(const wxString& title, const wxString& text) override
    {
        outputs.push_back(title + "|" + text);
    }
    void ShowMessageBox(const wxString& message, const wxString& caption) override
    {
        messageBoxes.push_back(caption + "|" + message);
    }
    void ShowLoggedOut() override {}
    void TellKickedOut() override { ++kickedOut; }
    // Every kind counts as shown unless the test put it in hiddenNotices.
    bool IsShowNotify(int kind) const override { return hiddenNotices.count(kind) == 0; }
    const wxArrayInt& GetMarketIds() const override { return markets; }
    void OnLoginAccepted(const wxString& password) override { acceptedPasswords.push_back(password); }
    // A key the test never set gives back the caller's default.
    bool ReadConfigBool(const wxString& key, bool defaultValue) const override
    {
        const auto it = config.find(key);
        return it == config.end() ? defaultValue : it->second;
    }
    wxString GetServerText() const override { return serverText; }
    const wxArrayString& GetTradeAddresses() const override { return trade; }
    const wxArrayString& GetMdAddresses() const override { return md; }

    std::map<int, wxString> fields;
    std::map<int, StatusColour> colours;
    std::vector<wxArrayString> states;
    int kickedOut = 0;
    int blinkPhase = 1;
    std::vector<wxString> outputs;
    std::vector<wxString> messageBoxes;
    std::vector<wxString> acceptedPasswords;
    std::set<int> hiddenNotices;
    wxArrayInt markets;
    std::map<wxString, bool> config;
    wxString serverText = "Demo Market";
    wxArrayString trade;
    wxArrayString md;
};
