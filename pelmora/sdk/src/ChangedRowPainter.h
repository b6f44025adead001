#pragma once

class wxDataViewCtrl;
class wxDataViewModel;
class wxDataViewModelNotifier;

// Repaints each row its model says changed as the list shows it. The
// toolkit's tree view repaints a changed row from the row's start over the
// width of the list, as if the list were not scrolled sideways: scrolled to
// the right, the cells in sight kept their old figures. A cell changed alone
// is repainted where it stands, by wx. GUI thread only.
class ChangedRowPainter
{
public:
    explicit ChangedRowPainter(wxDataViewCtrl& ctrl);
    ~ChangedRowPainter();
    ChangedRowPainter(const ChangedRowPainter&) = delete;
    ChangedRowPainter& operator=(const ChangedRowPainter&) = delete;

    // Follows the rows of the control's new model (null: none).
    void Watch(wxDataViewModel* model);

private:
    wxDataViewCtrl& m_ctrl;
    wxDataViewModel* m_model = nullptr;
    wxDataViewModelNotifier* m_watcher = nullptr; // owned by the model
};
