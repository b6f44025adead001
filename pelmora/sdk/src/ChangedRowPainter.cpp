/*
 * Watches the model with a notifier that asks GtkTreeRows to redraw each row named by ItemChanged,
 * and accepts every other notice without acting on it. Watch removes the previous notifier, which
 * the model deletes, before it adds a new one for the next model, and the destructor does the same
 * with a null model.
 */
#include "ChangedRowPainter.h"

#include "GtkTreeRows.h"

#include <wx/dataview.h>

namespace {
class RowWatcher : public wxDataViewModelNotifier
{
public:
    explicit RowWatcher(wxDataViewCtrl& ctrl) : m_ctrl(ctrl) {}

    bool ItemChanged(const wxDataViewItem& item) override
    {
        GtkTreeRows::RedrawRow(&m_ctrl, item);
        return true;
    }
    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    // A single changed value is repainted by wx itself.
    bool ValueChanged(const wxDataViewItem&, unsigned int) override { return true; }
    bool Cleared() override { return true; }
    void Resort() override {}

private:
    wxDataViewCtrl& m_ctrl;
};
} // namespace

ChangedRowPainter::ChangedRowPainter(wxDataViewCtrl& ctrl) : m_ctrl(ctrl) {}

ChangedRowPainter::~ChangedRowPainter()
{
    Watch(nullptr);
}

void ChangedRowPainter::Watch(wxDataViewModel* model)
{
    // The model deletes the notifier on removal, so the pointer is cleared at once and never used
    // again.
    if(m_model && m_watcher) {
        m_model->RemoveNotifier(m_watcher); // deletes it
    }
    m_watcher = nullptr;
    m_model = model;
    if(m_model) {
        m_watcher = new RowWatcher(m_ctrl);
        m_model->AddNotifier(m_watcher);
    }
}
