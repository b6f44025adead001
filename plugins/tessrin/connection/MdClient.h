#pragma once

#include <tradeapi/MDApiCallback.h>

class MdInbox;

// The market-data front's callbacks: each only copies its arguments into an
// MdEvent put into the owner's (the Client's) inbox, in call order.
class MdClient : public CMDApiCallback
{
public:
    explicit MdClient(MdInbox& inbox) : m_inbox(inbox) {}
    ~MdClient() override = default;

    void OnConnect() override;
    bool OnConnectFailed(int error, const char* text) override;
    bool OnDisconnect(int reason) override;
    void OnErrorRsp(const sFFixRspInfo* info, int requestId, bool last) override;
    void OnRspUserLogin(const sFFixRspUserLogin* login, const sFFixRspInfo* info, int requestId,
                        bool last) override;
    void OnRspSubscribeMarketData(const int* symbolIds, int count, const sFFixRspInfo* info, int requestId,
                                  bool last) override;
    void OnRspQrySymbolInfo(const sFFixRspQrySymbolInfo* row, int requestId, bool last) override;
    void OnNtfMarketData(const sFFixMarketData* notice, int, int) override;
    void OnNtfPriceReport(const sFFixPriceReport* notice, int, int) override;
    void OnNtfPriceTrade(const sFFixPriceTrade* notice, int, int) override;

private:
    MdInbox& m_inbox;
};
