#include "connection/MdClient.h"

#include "connection/CallbackCopy.h"
#include "connection/MdEvent.h"
#include "connection/MdInbox.h"

#include <memory>
#include <utility>
#include <vector>

using callbackcopy::Copy;

namespace {
// The market's price pushes: quotes and price levels may wait for a take.
bool IsPrice(CallbackCode code)
{
    return code == CallbackCode::NtfMarketData || code == CallbackCode::NtfPriceReport;
}

template <class Event, class... Args> void Post(MdInbox& inbox, CallbackCode code, Args&&... args)
{
    inbox.Put(std::make_unique<Event>(code, std::forward<Args>(args)...), IsPrice(code));
}
} // namespace

void MdClient::OnConnect()
{
    Post<MdConnectionEvent>(m_inbox, CallbackCode::Connect, 0);
}

bool MdClient::OnConnectFailed(int error, const char* text)
{
    Post<MdConnectFailedEvent>(m_inbox, CallbackCode::ConnectFailed, error,
                               wxString(text != nullptr ? text : ""));
    return false;
}

bool MdClient::OnDisconnect(int reason)
{
    Post<MdConnectionEvent>(m_inbox, CallbackCode::Disconnect, reason);
    return false;
}

void MdClient::OnErrorRsp(const sFFixRspInfo* info, int requestId, bool)
{
    Post<MdInfoEvent>(m_inbox, CallbackCode::ErrorRsp, Copy(info), requestId);
}

void MdClient::OnRspUserLogin(const sFFixRspUserLogin* login, const sFFixRspInfo* info, int requestId, bool)
{
    Post<MdAnswerEvent<sFFixRspUserLogin>>(m_inbox, CallbackCode::RspUserLogin, Copy(login), Copy(info),
                                           requestId);
}

void MdClient::OnRspSubscribeMarketData(const int* symbolIds, int count, const sFFixRspInfo* info,
                                        int requestId, bool)
{
    std::vector<int> ids;
    if(symbolIds != nullptr && count > 0) {
        ids.assign(symbolIds, symbolIds + count);
    }
    Post<MdSubscribeEvent>(m_inbox, CallbackCode::RspSubscribeMarketData, std::move(ids), Copy(info),
                           requestId);
}

void MdClient::OnRspQrySymbolInfo(const sFFixRspQrySymbolInfo* row, int requestId, bool last)
{
    Post<MdQueryRowEvent<sFFixRspQrySymbolInfo>>(m_inbox, CallbackCode::RspQrySymbolInfo, Copy(row),
                                                 requestId, LastTypeOf(row, last));
}

void MdClient::OnNtfMarketData(const sFFixMarketData* notice, int, int)
{
    Post<MdNoticeEvent<sFFixMarketData>>(m_inbox, CallbackCode::NtfMarketData, Copy(notice));
}

void MdClient::OnNtfPriceReport(const sFFixPriceReport* notice, int, int)
{
    Post<MdNoticeEvent<sFFixPriceReport>>(m_inbox, CallbackCode::NtfPriceReport, Copy(notice));
}

void MdClient::OnNtfPriceTrade(const sFFixPriceTrade* notice, int, int)
{
    Post<MdNoticeEvent<sFFixPriceTrade>>(m_inbox, CallbackCode::NtfPriceTrade, Copy(notice));
}
