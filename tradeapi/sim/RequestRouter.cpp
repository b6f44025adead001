/*
 * Routes each request frame from a client session to its handler. Before the handler runs, it
 * checks that the kind exists, belongs to the session's front, has the right body size and comes
 * from a logged-in session. The constructor fills the route table, and services attach handlers
 * later with SetHandler. Faults set by answer code are stored by request code and applied only
 * after every check passes: swallow drops the request, fail answers with an error, delay reruns
 * the handler later on the io_context, and hold parks the request until Release. ReplyFailure
 * builds each kind's failure answer in its shape, and Dispatch logs every frame first.
 */
#include "RequestRouter.h"

#include "ErrorCodes.h"
#include "Replies.h"
#include "RequestLog.h"
#include "tradeapi/FFixStructs.h"

namespace simmarket {

using namespace tradeapi::wire;

RequestRouter::RequestRouter(boost::asio::io_context& io, RequestLog& log) : m_io(io), m_log(log)
{
    using S = AnswerShape;
    // Queries that take only the user's id share this body size.
    const std::size_t user = sizeof(sFFixUserId);
    // The two trailing flags say whether the kind is accepted on the trade front and on the
    // market-data front; login and symbol-info are accepted on both.
    Add(kReqUserLogin, S::Answer, sizeof(sFFixReqUserLogin), true, true);
    // Because echoSize is set, a failed login echoes a zeroed login answer rather than the
    // request.
    m_routes[kReqUserLogin].echoSize = sizeof(sFFixRspUserLogin);
    Add(kReqQrySymbolInfo, S::Rows, user, true, true);
    Add(kReqSubscribeMarketData, S::Subscribe, 0, false, true);
    // Subscription bodies vary in length, so Dispatch skips its size check for this kind.
    m_routes[kReqSubscribeMarketData].variableBody = true;
    Add(kReqQryAccount, S::Rows, user, true, false);
    Add(kReqSetOrder, S::Answer, sizeof(sFFixSetOrder), true, false);
    Add(kReqQryPosition, S::Rows, user, true, false);
    Add(kReqQryHoldDetail, S::Rows, user, true, false);
    Add(kReqQryCloseBill, S::Rows, user, true, false);
    Add(kReqQryLimitOrder, S::Rows, user, true, false);
    Add(kReqCancelOrder, S::Answer, sizeof(sFFixCancelOrder), true, false);
    Add(kReqModifyOrder, S::Answer, sizeof(sFFixModifyOrder), true, false);
    Add(kReqQryCurrencyExchangeRate, S::Rows, sizeof(sFFixCurrencyExchangeRate), true, false);
    Add(kReqInOutMoney, S::Answer, sizeof(sFFixReqInOutMoney), true, false);
    Add(kReqQryInOutMoney, S::Rows, user, true, false);
    Add(kReqPositionCloseOrder, S::Answer, sizeof(sFFixPositionCloseOrder), true, false);
    Add(kReqQryDeliveryOrder, S::Rows, user, true, false);
    Add(kReqQryPayPortInfo, S::Rows, user, true, false);
    Add(kReqRegistPayPort, S::Plain, sizeof(sFFixRegistPayPort), true, false);
    Add(kReqUnRegistPayPort, S::Plain, sizeof(sFFixUnRegistPayPort), true, false);
    Add(kReqModifyPassword, S::Plain, sizeof(sFFixModifyPassword), true, false);
    Add(kReqQrySysPayPortInfo, S::Rows, user, true, false);
    Add(kReqQryPriceReport, S::Rows, sizeof(sFFixQryPriceReport), true, false);
    Add(kReqQryBinaryContract, S::Rows, sizeof(sFFixQryBinaryContract), true, false);
    Add(kReqQryBinaryOrer, S::Rows, sizeof(sFFixQryBinaryOrder), true, false);
    Add(kReqMasterAccount, S::Answer, sizeof(sFFixMasterAccount), true, false);
    Add(kReqMoveMoney, S::Answer, sizeof(sFFixMoveMoney), true, false);
    Add(kReqSetSuretyMoney, S::Plain, sizeof(sFFixSetSuretyMoney), true, false);
    Add(kReqHoldBillDelivery, S::Plain, sizeof(sFFixHoldBillDelivery), true, false);
    Add(kReqQryBonusPoint, S::Rows, user, true, false);
    Add(kReqQryUserInventory, S::Rows, user, true, false);
    Add(kReqQrySymbolInventory, S::Rows, user, true, false);
    Add(kReqFinancingGoods, S::Plain, sizeof(sFFixFinancingGoods), true, false);
}

void RequestRouter::Add(uint32_t requestCode, AnswerShape shape, std::size_t bodySize, bool trade,
                        bool marketData)
{
    Route route;
    route.shape = shape;
    route.bodySize = bodySize;
    route.trade = trade;
    route.marketData = marketData;
    // Replaces any earlier entry, including its handler and echoSize, so Add must come before
    // SetHandler and before echoSize is changed.
    m_routes[requestCode] = route;
}

void RequestRouter::SetHandler(uint32_t requestCode, RequestHandler handler)
{
    // at throws std::out_of_range for a code Add never registered, so a handler can only attach to
    // a known kind.
    m_routes.at(requestCode).handler = std::move(handler);
}

RequestHandler RequestRouter::HandlerOf(uint32_t requestCode) const
{
    auto it = m_routes.find(requestCode);
    // Empty both for an unknown code and for a known code without a handler.
    return it == m_routes.end() ? RequestHandler() : it->second.handler;
}

bool RequestRouter::IsKnownAnswer(uint32_t answerCode) const
{
    // The check for 0 keeps 0 - 1 from wrapping to UINT32_MAX.
    return answerCode > 0 && m_routes.count(answerCode - 1) != 0;
}

bool RequestRouter::SetFault(uint32_t answerCode, const Fault& fault)
{
    if(!IsKnownAnswer(answerCode))
        return false;
    // Normal removes the entry instead of storing it, so Dispatch finds no fault and calls the
    // handler directly.
    if(fault.mode == Fault::Normal)
        m_faults.erase(answerCode - 1);
    else
        m_faults[answerCode - 1] = fault;
    return true;
}

void RequestRouter::ReplyFailure(Session& session, const Frame& request, int errorId,
                                 const std::string& message) const
{
    const uint32_t code = request.header.code;
    const int id = request.header.requestId;
    const sFFixRspInfo info = MakeInfo(errorId, message);
    auto it = m_routes.find(code);
    // A code with no route gets the generic error answer.
    if(it == m_routes.end()) {
        SendPlain(session, kRspError, id, info);
        return;
    }
    const Route& route = it->second;
    switch(route.shape) {
    case AnswerShape::Answer: {
        // The echo is zeros of echoSize when that is set, else of bodySize, and takes the request
        // body only when the sizes match. A 3-byte body against a 40-byte route therefore echoes
        // 40 zero bytes.
        std::vector<uint8_t> echo(route.echoSize ? route.echoSize : route.bodySize, 0);
        if(!route.echoSize && request.body.size() == echo.size())
            echo = request.body;
        session.Send(EncodeFrame(AnswerCode(code), id, 0, echo.data(), echo.size(), &info, sizeof info));
        break;
    }
    case AnswerShape::Plain:
        SendPlain(session, AnswerCode(code), id, info);
        break;
    case AnswerShape::Subscribe:
        SendPlain(session, AnswerCode(code), id, info);
        break;
    case AnswerShape::Rows:
        // A query has no result field: its failure is the error answer.
        SendPlain(session, kRspError, id, info);
        break;
    }
}

void RequestRouter::Dispatch(const std::shared_ptr<Session>& session, const Frame& frame)
{
    auto it = m_routes.find(frame.header.code);
    // A kind is on this front only if its route exists and the flag for the session's kind, trade
    // or market data, is set.
    const bool onFront = it != m_routes.end() &&
                         (session->Kind() == FrontKind::Trade ? it->second.trade : it->second.marketData);
    // Logged before any check, so refused, muted and faulted frames all appear; off-front frames
    // are logged with the Plain shape.
    const int64_t seq = m_log.AddFrame(*session, frame, onFront ? it->second.shape : AnswerShape::Plain);
    // A muted session gets no answer at all, only a mark in the log.
    if(session->IsMuted()) {
        m_log.SetFault(seq, "muted");
        return;
    }
    // Unknown or off-front kinds get the generic error, not an answer in their own shape.
    if(!onFront) {
        SendPlain(*session, kRspError, frame.header.requestId,
                  MakeInfo(kErrInvalidRequest, "unknown request"));
        return;
    }
    const Route& route = it->second;
    // The checks run in order: size, then login, then handler. Faults apply only after all of them
    // pass, so a malformed request is never swallowed, held or delayed.
    if(!route.variableBody && frame.body.size() != route.bodySize) {
        ReplyFailure(*session, frame, kErrInvalidRequest, "request of the wrong size");
        return;
    }
    // Login is the only kind allowed before the session has a user id.
    if(frame.header.code != kReqUserLogin && session->userId == 0) {
        ReplyFailure(*session, frame, kErrNotLoggedIn, "not logged in");
        return;
    }
    if(!route.handler) {
        ReplyFailure(*session, frame, kErrInvalidRequest, "request not supported by this market");
        return;
    }
    auto fault = m_faults.find(frame.header.code);
    if(fault == m_faults.end()) {
        route.handler(session, frame);
        return;
    }
    switch(fault->second.mode) {
    case Fault::Swallow:
        m_log.SetFault(seq, "swallow");
        return;
    case Fault::Fail:
        m_log.SetFault(seq, "fail");
        ReplyFailure(*session, frame, fault->second.errorId, "injected failure");
        return;
    case Fault::Delay: {
        m_log.SetFault(seq, "delay");
        // The timer shares ownership with its own completion handler, which keeps it alive until
        // it fires. The session is held weakly, so a delay does not keep a closed session alive.
        // The handler and frame are copied, so a later SetHandler does not change a request
        // already waiting.
        auto timer = std::make_shared<boost::asio::steady_timer>(m_io);
        timer->expires_after(std::chrono::milliseconds(fault->second.delayMs));
        std::weak_ptr<Session> weak = session;
        RequestHandler handler = route.handler;
        timer->async_wait([timer, weak, frame, handler](const boost::system::error_code& ec) {
            auto live = weak.lock();
            // An error code, such as an aborted wait, or a closed or destroyed session drops the
            // request without an answer.
            if(!ec && live && live->IsOpen())
                handler(live, frame);
        });
        return;
    }
    case Fault::Hold:
        m_log.SetFault(seq, "hold");
        // Held requests pile up per request code, each with a weak session, until Release answers
        // them.
        m_held[frame.header.code].push_back({session, frame});
        return;
    case Fault::Normal:
        route.handler(session, frame);
        return;
    }
}

bool RequestRouter::Release(uint32_t answerCode, int errorId)
{
    if(!IsKnownAnswer(answerCode))
        return false;
    const uint32_t code = answerCode - 1;
    // The list is moved out and erased before any handler runs, so requests held during the loop
    // wait for the next release. Release returns true even when nothing was held.
    const std::vector<Held> held = std::move(m_held[code]);
    m_held.erase(code);
    for(const Held& request : held) {
        auto live = request.session.lock();
        if(!live || !live->IsOpen())
            continue;
        if(errorId != 0)
            ReplyFailure(*live, request.frame, errorId, "refused after being held");
        else
            m_routes.at(code).handler(live, request.frame);
    }
    return true;
}

} // namespace simmarket
