#pragma once

class RecordStore;
class wxWindow;

// Commands that act on a login's accounts, money or orders (the money menu,
// the new-order tools, the sales report's search): without a login they say
// "Not logged in" instead of opening nothing, or a window with no account.
class LoginRequired
{
public:
    // A login the market accepted is in place (its login record is in the
    // store, by default the plug-in's): from its answer until the login ends.
    static bool IsLoggedIn(const RecordStore* db = nullptr);
    // True when logged in; otherwise a box over `parent` tells the trader.
    static bool Check(wxWindow* parent = nullptr, const RecordStore* db = nullptr);
};
