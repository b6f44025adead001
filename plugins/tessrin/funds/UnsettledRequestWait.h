#pragma once

#include "connection/RequestCallBack.h"

#include <wx/string.h>

class RequestNotify;

// The wait of a window whose request must not go twice: it moves money or
// goods (a deposit or withdrawal, a transfer, a financing), or changes a
// password the client must then log in with. It follows its request as the
// order flow (OrderFlow) follows an order, and tells its window through the
// same steps: Waiting while the request is on its way or of unknown fate,
// Answered when the answer comes (in time or late), TellFate while it has
// none. After a time-out, or when the trade link drops before the answer,
// the request may still be carried out: the window sends nothing more until
// its late answer, or the end of the listening for it, settles it. A
// request that may go twice (it sets a value) only times out. GUI thread
// only.
class UnsettledRequestWait : public RequestCallBack
{
public:
    // How long the answer to a timed-out request is still listened for.
    static constexpr unsigned kLateAnswerMs = 10u * 60u * 1000u;

    // What is known of the request while its answer is missing.
    enum Fate {
        eNoAnswer, // timed out, or the link dropped first: it may still be carried out
        eNoWord,   // nothing came while it was listened for
    };

    // What a window does at each step.
    class Window
    {
    public:
        virtual ~Window() = default;
        // The answer: code 0 or a refusal, in time or `late`.
        virtual void Answered(int code, const wxString& text, bool late) = 0;
        // What is known of it while no answer came: `text` says it.
        virtual void TellFate(Fate fate, const wxString& text) = 0;
        // Its request is on its way or of unknown fate (nothing more may
        // go), or neither.
        virtual void Waiting(bool waiting) = 0;
        // What it says of its request: by default of money moved.
        virtual wxString FateText(Fate fate, bool linkLost) const
        {
            return UnsettledRequestWait::MoneyFateText(fate, linkLost);
        }
    };

    static wxString MoneyFateText(Fate fate, bool linkLost);
    static wxString CarriedOutText();

    explicit UnsettledRequestWait(Window& window) : m_window(window) {}
    ~UnsettledRequestWait() override;
    UnsettledRequestWait(const UnsettledRequestWait&) = delete;
    UnsettledRequestWait& operator=(const UnsettledRequestWait&) = delete;

    // Tests hand in a registry with their own clock (null: the plug-in's).
    void SetRegistry(RequestNotify* registry) { m_registry = registry; }
    // The request sets a value: sent twice it is set once. Its time-out ends
    // the wait, and a dropped link is its answer.
    void SetMayGoTwice() { m_mayGoTwice = true; }

    // Registers the wait; nothing may be awaited or unsettled.
    void Start(int requestId, unsigned timeoutMs);
    // Leaves every state and withdraws every registration.
    void Drop();

    bool IsWaiting() const { return m_state == eAwaited; }
    int GetRequestId() const { return m_state == eAwaited ? m_requestId : -1; }
    bool IsUnsettled() const { return m_state == eUnsettled; }
    bool CanSend() const { return m_state == eIdle; }

    void OnResponse(int requestId, int errorCode, const wxString& text) override;
    void OnResponseTimeOut(int requestId) override;
    void OnResponseLost(int requestId, int errorCode, const wxString& text) override;

private:
    enum State {
        eIdle,
        eAwaited,
        eUnsettled,
    };
    RequestNotify* Registry() const;
    void End();

    Window& m_window;
    RequestNotify* m_registry = nullptr; // not owned; null: the singleton
    bool m_mayGoTwice = false;
    State m_state = eIdle;
    int m_requestId = -1;
};
