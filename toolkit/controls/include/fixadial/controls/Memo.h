// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TMemo: a windowed control showing lines of text, and TStringList, the lines it holds.
#include <cstdint>
#include <string>
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/controls/WinControl.h"

namespace fxd {

/// A list of 8-bit strings that reports each change.
class FIXADIAL_EXPORT TStringList : public TPersistent {
public:
    /// The number of lines.
    int Count() const { return static_cast<int>(FItems.size()); }
    /// The line at `index`, 0 to Count() - 1; raises std::out_of_range outside that.
    const std::string& Strings(int index) const {
        return FItems.at(static_cast<std::size_t>(index));
    }
    /// All the lines, first to last.
    const std::vector<std::string>& Items() const { return FItems; }
    /// Appends a line and reports a change.
    void Add(std::string line);
    /// Removes every line; reports a change only when there were any.
    void Clear();
    /// Takes the lines; reports a change only when they differ.
    void Assign(std::vector<std::string> lines);

    /// The one handler run after every change, with the list as sender; an empty one runs
    /// nothing. A memo sets it on its own Lines to show them: another handler set there replaces
    /// the memo's, and the memo's window no longer follows the lines.
    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }

private:
    void Changed();

    std::vector<std::string> FItems;
    TNotifyEvent FOnChange;
};

/// Where a control keeps itself in its parent's client area.
/// alNone leaves it where its bounds put it; alTop, alBottom, alLeft and alRight hold it against
/// that edge, and alClient makes it fill the area (see TMemo::Align).
enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

/// Its window is the backend's memo window, which shows the lines in the memo's font and colour,
/// inside a flat one-pixel border. The window is always read-only: nothing here needs editing,
/// so ReadOnly is only kept. While its Ctl3D is on, the parent draws a sunken frame around that
/// border (csFramed).
class FIXADIAL_EXPORT TMemo : public TWinControl {
public:
    /// A new memo is 185 x 89, a Tab stop, window-coloured, without alignment, editable.
    explicit TMemo(TComponent* owner);

    /// Aligned, the memo spans its parent's client area along that edge (alTop, alBottom: the
    /// full width at its own height; alLeft, alRight: the full height at its own width; alClient:
    /// all of it). Applied when written with a parent, and once loading has ended.
    /// The place is kept as the parent's client area changes size (not while loading); alNone
    /// leaves the bounds alone. A value that names no TAlign is refused.
    ///@{
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    ///@}
    /// The lines the memo shows, 8-bit text. A change to them shows in the window at once.
    ///@{
    TStringList& Lines() { return FLines; }
    const TStringList& Lines() const { return FLines; }
    ///@}
    /// Whether the lines are meant to be read only (off for a new memo). Only kept: the window
    /// is read-only either way.
    ///@{
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    ///@}

    /// Once the description is read, the memo takes its place by Align.
    void Loaded() override;

    /// Arrow keys and characters are the memo's own (its window moves its caret and view with
    /// them); Tab moves on to the next control.
    unsigned WMGetDlgCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    /// A press on the memo gives it the focus, as on any text field, so that the keys pressed
    /// next are the memo's.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    /// Asks for the backend's memo window (TWindowKind::Memo) with WS_BORDER: the client area is
    /// then two pixels smaller than the memo each way.
    void CreateParams(TCreateParams& params) override;
    /// Makes the window as TWinControl does, then hands it the lines, font and colour.
    void CreateWnd() override;
    /// The lines changed: shown anew.
    /// An override that does not run the inherited one leaves the window showing the old lines.
    virtual void LinesChanged() { ShowLines(); }
    /// The font or the colour changed: repaints, and hands the lines, font and colour to the
    /// window anew.
    ///@{
    void FontChanged() override;
    void ColorChanged() override;
    ///@}
    /// The backend resolves the memo's colours itself: it gets them again.
    void SystemColorsChanged() override;
    /// Takes the memo's place by Align in the resized client area (not while loading).
    void ParentClientResized() override;

private:
    void ApplyAlign();
    // Hands the lines, font and colour to the memo window, when there is one.
    void ShowLines();

    TAlign FAlign = alNone;
    TStringList FLines;
    bool FReadOnly = false;
};

} // namespace fxd
