/*
 * Counts a login as in place when the login table of the given store, or else of the plug-in's
 * store, has at least one row in its primary index; Check shows an information box when it does
 * not.
 */
#include "common/LoginRequired.h"

#include "common/IClientPlugin.h"
#include "common/ModalMessageBox.h"
#include "db/RecordStore.h"

#include <wx/intl.h>

bool LoginRequired::IsLoggedIn(const RecordStore* db)
{
    if(!db) {
        db = g_plugin ? g_plugin->GetDatabase() : nullptr;
    }
    return db && db->m_user_LoginInfo_table && !db->m_user_LoginInfo_table->GetIndexByPrimary().empty();
}

bool LoginRequired::Check(wxWindow* parent, const RecordStore* db)
{
    if(IsLoggedIn(db)) {
        return true;
    }
    ModalMessageBox::Show(_("Not logged in"), _("NOTICE"), wxOK | wxICON_INFORMATION | wxCENTRE, parent);
    return false;
}
