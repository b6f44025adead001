/*
 * Reads and writes the plug-in's settings in the host's editor configuration, applying each
 * setting's default and lower bound when it is read. Flags are stored as the longs 1 or 0 and read
 * as nonzero. Setters store the value and then queue a change notice through NotifySettingChanged;
 * some skip both when the value is unchanged. Notice keys come from NotifyTypeToStr, and the
 * multi-margin flag comes from the plug-in's TessrinConfig.
 */
#include "common/SettingsAccessors.h"

#include "common/IClientPlugin.h"
#include "common/TessrinConfig.h"

#include <algorithm>
#include <pelmora/EditorConfig.h>
#include <pelmora/EventNotifier.h>
#include <wx/arrstr.h>
#include <wx/debug.h>
#include <wx/xrc/xmlres.h>

namespace {

bool ReadFlag(const char* key, bool defaultValue)
{
    long value = 0;
    // A missing key gives the default; any nonzero stored value, 5 for example, reads as on.
    if(!EditorConfigST::Get()->GetLongValue(key, value)) {
        return defaultValue;
    }
    return value != 0;
}

void StoreFlag(const char* key, bool on)
{
    EditorConfigST::Get()->SaveLongValue(key, on ? 1 : 0);
    // The notice is queued after the save, so a receiver that reads the key sees the new value.
    NotifySettingChanged(key);
}

void StoreFlagIfChanged(const char* key, bool on, bool current)
{
    // An unchanged value stores nothing and sends no notice.
    if(on != current) {
        StoreFlag(key, on);
    }
}

} // namespace

long GetLockScreenInterval()
{
    long seconds = 0;
    // A missing key or a stored 0 means off.
    if(!EditorConfigST::Get()->GetLongValue("LockScreenInterval", seconds) || seconds == 0) {
        return 0;
    }
    // Any other value is raised to the floor: 10 reads as 60, -5 as 60, and 300 stays 300.
    return std::max(seconds, kShortestLockScreenInterval);
}

void SetLockScreenInterval(long seconds)
{
    // Stored as given; the floor is applied only on read.
    EditorConfigST::Get()->SaveLongValue("LockScreenInterval", seconds);
    NotifySettingChanged("LockScreenInterval");
}

long GetNoticeMsgUpdInterval()
{
    long seconds = 30;
    EditorConfigST::Get()->GetLongValue("NoticeMsgUpdInterval", seconds);
    // Values under 30, 10 for example, read as 30.
    return seconds < 30 ? 30 : seconds;
}

bool IsOrderPreConfirm()
{
    return ReadFlag("orderPreConfirmChk", false);
}

void SetOrderPreConfirm(bool on)
{
    StoreFlag("orderPreConfirmChk", on);
}

bool IsBinOpOrderSucessPrompt()
{
    return ReadFlag("BinOpOrderSucessPrompt", false);
}

void SetBinOpOrderSucessPrompt(bool on)
{
    StoreFlag("BinOpOrderSucessPrompt", on);
}

bool IsNoticeStartShow()
{
    return ReadFlag("NoticeStartShow", true);
}

void SetNoticeStartShow(bool on)
{
    StoreFlag("NoticeStartShow", on);
}

std::pair<bool, bool> GetShowSoldBodyCandleStick()
{
    std::pair<bool, bool> solid(true, true);
    const wxString text = EditorConfigST::Get()->GetStringValue("showSoldBodyCandleStick");
    if(text.empty()) {
        return solid;
    }
    // The comma splits the two words and a backslash escapes it. "hide,show" gives (false, true).
    // Only "show", in any letter case, counts as solid. A missing second word keeps true, and any
    // third word is ignored.
    const wxArrayString words = wxSplit(text, ',', '\\');
    if(words.size() > 0) {
        solid.first = words[0].IsSameAs("show", false);
    }
    if(words.size() > 1) {
        solid.second = words[1].IsSameAs("show", false);
    }
    return solid;
}

void SetShowSoldBodyCandleStick(std::pair<bool, bool> solid)
{
    wxString text = solid.first ? "show" : "hide";
    text += solid.second ? ",show" : ",hide";
    EditorConfigST::Get()->SaveStringValue("showSoldBodyCandleStick", text);
    NotifySettingChanged("showSoldBodyCandleStick");
}

bool IsShowTranscationPanel()
{
    return ReadFlag("m_bShowTranscationPanel", false);
}

void SetShowTranscationPanel(bool show)
{
    // The current value includes the default: storing false while the key is missing writes
    // nothing, as it already reads false.
    StoreFlagIfChanged("m_bShowTranscationPanel", show, IsShowTranscationPanel());
}

bool IsShowMultiOrderDialog()
{
    return ReadFlag("ShowMultiOrderDialog", true);
}

void SetShowMultiOrderDialog(bool show)
{
    // Storing true while the key is missing writes nothing, as the default already reads true.
    StoreFlagIfChanged("ShowMultiOrderDialog", show, IsShowMultiOrderDialog());
}

int GetDblClickHoldDetailClose()
{
    // Only the stored text "open" gives 1; a missing key or any other text gives 2.
    return EditorConfigST::Get()->GetStringValue("DblClickHoldDetailClose") == "open" ? 1 : 2;
}

void SetDblClickHoldDetailClose(int action)
{
    // Every value but 1 means the close dialog: compare what would be stored.
    const int normalised = action == 1 ? 1 : 2;
    if(normalised == GetDblClickHoldDetailClose()) {
        return;
    }
    EditorConfigST::Get()->SaveStringValue("DblClickHoldDetailClose", normalised == 1 ? "open" : "close");
    NotifySettingChanged("DblClickHoldDetailClose");
}

bool IsShowInOutUrlInBrower()
{
    return ReadFlag("ShowInOutUrlInBrower", false);
}

void SetShowInOutUrlInBrower(bool on)
{
    StoreFlagIfChanged("ShowInOutUrlInBrower", on, IsShowInOutUrlInBrower());
}

wxString NotifyTypeToStr(int type)
{
    switch(type) {
    case eNotifyMarketOpen:
        return "ShowNotifyMarketOpen";
    case eNotifyLimitOrder:
        return "ShowNotifyLimitOrder";
    case eNotifyClosedOrder:
        return "ShowNotifyClosedOrder";
    case eNotifyInOutMoney:
        return "ShowNotifyInOutMoney";
    case eNotifyMinTrader:
        return "ShowNotifyMinTrader";
    default:
        wxFAIL_MSG("NotifyTypeToStr: unknown notify type");
        return wxEmptyString;
    }
}

bool IsShowNotify(int type)
{
    const wxString key = NotifyTypeToStr(type);
    long value = 1;
    // An unknown type (empty key) or a missing key reads as shown; only a stored 0 hides the
    // notice.
    if(key.empty() || !EditorConfigST::Get()->GetLongValue(key, value)) {
        return true;
    }
    return value != 0;
}

bool IsShowMultiMargin()
{
    const clConfig* config = g_plugin ? g_plugin->GetConfig() : nullptr;
    // "TRUE" or "True" also count, as the comparison ignores case; without a plug-in,
    // TessrinConfig is given a null config.
    return TessrinConfig(config).GetShowMultiMargin().IsSameAs("true", false);
}

void NotifySettingChanged(const wxString& key)
{
    // Both the event type and the id are XRC ids looked up by name. The event is queued, so
    // receivers run after the setter has returned.
    wxCommandEvent event(wxXmlResource::GetXRCID("systemSettingChanged"), wxXmlResource::GetXRCID(key));
    EventNotifier::Get()->AddPendingEvent(event);
}
