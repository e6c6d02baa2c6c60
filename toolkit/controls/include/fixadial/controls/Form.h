// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TForm: the top-level container of a program's controls. A form class declares references to
/// the components on it; loading its stored description (FormLoader.h) creates them and binds
/// each to its reference by name.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "fixadial/Export.h"
#include "fixadial/controls/WinControl.h"

namespace fxd {

/// The icons a form's frame asks for (TForm::BorderIcons): a set of the bi* bits below.
using TBorderIcons = std::uint8_t;
/// The system menu: the form's window is created with WS_SYSMENU in its style.
inline constexpr TBorderIcons biSystemMenu = 1 << 0;
/// A minimise box, and a maximise box: kept and stored, but they change nothing about the window
/// (the backend's frame decides which boxes it shows).
///@{
inline constexpr TBorderIcons biMinimize = 1 << 1;
inline constexpr TBorderIcons biMaximize = 1 << 2;
///@}
/// Every bit a TBorderIcons may hold.
inline constexpr TBorderIcons kAllBorderIcons = biSystemMenu | biMinimize | biMaximize;

/// A form's border. Scoped, because bsNone and bsSingle already name a control's border.
/// Only the two fixed-size styles change the window (a frame that cannot be resized, with only a
/// close button); the others are kept and stored, and the window gets the ordinary frame.
enum class TFormBorderStyle : std::uint8_t {
    bsNone,        ///< no border of its own; the window is framed as for bsSizeable
    bsSingle,      ///< fixed size
    bsSizeable,    ///< a frame the user can resize (a new form's)
    bsDialog,      ///< fixed size
    bsToolWindow,  ///< a tool window's; framed as for bsSizeable
    bsSizeToolWin, ///< a sizeable tool window's; framed as for bsSizeable
};

/// Where a form appears when first shown.
enum TPosition : std::uint8_t {
    poDesigned,        ///< at its stored Left and Top
    poDefault,         ///< kept and stored; placed as for poDesigned
    poDefaultPosOnly,  ///< kept and stored; placed as for poDesigned
    poDefaultSizeOnly, ///< kept and stored; placed as for poDesigned
    poScreenCenter,    ///< centred on the screen; the stored Left and Top are superseded
};

/// A top-level window holding a program's controls: a caption, and a frame the window system
/// draws outside the client area. A program's form class derives from it, declares a TField for
/// each component of its description and loads the description in its constructor.
class FIXADIAL_EXPORT TForm : public TWinControl {
public:
    /// A form with the class library's defaults: caption from its name, border sizeable with
    /// all three border icons, button-face colour, its own font (not a parent's), hidden.
    explicit TForm(TComponent* owner);
    /// Destroys the form's windows and frees the controls on it and the components it owns.
    ~TForm() override;

    /// Showing a form creates its windows (its own, a top-level one, and those of its controls)
    /// and gives the focus to the first control of its Tab order unless a control of the form
    /// has it already. A form is not shown until Show (or the application's Run, for the main
    /// form).
    void Show();
    /// Hides the form (Visible off). Its windows stay, hidden, and show again with Show.
    void Hide();
    /// What the close button does: hides the form, unless a close action is set, which then
    /// runs instead (the application's main form ends the event loop that way).
    void Close();
    /// Sets what Close runs instead of hiding the form; an empty function brings hiding back.
    /// The application sets one on its main form.
    void SetCloseAction(std::function<void()> action) { FCloseAction = std::move(action); }

    /// The form's caption, which is its Text: 8-bit, at most 255 characters (a longer one is
    /// cut), shown in the title bar of its window. A new form's follows its name until written.
    ///@{
    const std::string& Caption() const { return Text(); }
    void SetCaption(std::string_view caption) { SetText(caption); }
    ///@}
    /// The icons the frame asks for (all three for a new form). Read when the window is made:
    /// a change shows with the next window. A set with a bit no icon has is refused: the icons
    /// stay as they were.
    ///@{
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons) {
        if ((icons & ~kAllBorderIcons) == 0) FBorderIcons = icons;
    }
    ///@}
    /// The form's border (bsSizeable for a new form). Read when the window is made: a change
    /// shows with the next window. A value that names no TFormBorderStyle is refused.
    ///@{
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style) {
        if (style <= TFormBorderStyle::bsSizeToolWin) FBorderStyle = style;
    }
    ///@}
    /// Where the form appears when its window is made (poDesigned for a new form). A value that
    /// names no TPosition is refused.
    ///@{
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) {
        if (position <= poScreenCenter) FPosition = position;
    }
    ///@}
    /// No scaling to the screen's resolution is done; the three are kept as the description
    /// gives them.
    /// They say whether the form is to be scaled, the screen resolution it was designed at (in
    /// pixels per inch) and the height of its font's text then (in pixels); a new form has Scaled
    /// on, 96 and 0. Any value is taken.
    ///@{
    bool Scaled() const { return FScaled; }
    void SetScaled(bool scaled) { FScaled = scaled; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int height) { FTextHeight = height; }
    ///@}

    /// What loading knows of a member reference of a form class.
    struct TFieldInfo {
        std::string Name;     ///< the member's name, which is the name of its component
        std::type_index Type; ///< the member's component class (T of TField<T>)
        /// Points the member at the component and answers true, or answers false when the
        /// component is not of the member's class; null clears the member.
        std::function<bool(TComponent*)> Bind;
    };
    /// In declaration order.
    const std::vector<TFieldInfo>& Fields() const { return FFields; }
    /// Without regard to case, as names are identifiers; null when there is none.
    const TFieldInfo* FindField(std::string_view name) const;

    /// A member reference of a form class, named once where it is declared:
    ///     TField<TLabel> Label1{this, "Label1"};
    /// It joins the form's field list as it is constructed, and members are constructed in
    /// declaration order, before the form's constructor loads its description. Loading binds it
    /// by name; from then on it is used as a pointer to the component.
    template <class T> class TField {
    public:
        /// Adds the member to the field list of `form` (the form it is a member of) under
        /// `name`, unbound.
        TField(TForm* form, std::string name) {
            form->FFields.push_back(
                {std::move(name), typeid(T), [this](TComponent* c) { return Bind(c); }});
        }
        /// The form's field list holds its address.
        TField(const TField&) = delete;
        TField& operator=(const TField&) = delete;

        /// The bound component: null until loading binds it (and after a load that cleared
        /// it), and operator* must not be used then. The component is its owner's, not the
        /// member's.
        ///@{
        T* get() const { return FComponent; }
        T* operator->() const { return FComponent; }
        T& operator*() const { return *FComponent; }
        operator T*() const { return FComponent; }
        ///@}

    private:
        bool Bind(TComponent* c) {
            T* typed = dynamic_cast<T*>(c);
            if (c != nullptr && typed == nullptr) return false;
            FComponent = typed;
            return true;
        }

        T* FComponent = nullptr;
    };

protected:
    /// A top-level window of ClientWidth x ClientHeight: the window system's frame and caption
    /// lie outside Width x Height, which are all client area. bsSingle and bsDialog make the
    /// frame fixed-size with only a close button; poScreenCenter centres it on the screen, so
    /// that Left and Top are superseded.
    void CreateParams(TCreateParams& params) override;
    /// Shown, the form makes its windows if it has none (not while its description is being
    /// read), which shows them; otherwise its window is shown or hidden to match. Once shown with
    /// a window, it gives the focus to the first Tab stop of its Tab order unless a control of it
    /// has it.
    void VisibleChanged() override;
    /// The user's request to close the window (its close button) runs Close.
    void CloseRequested() override { Close(); }

private:
    TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TPosition FPosition = poDesigned;
    bool FScaled = true;
    int FPixelsPerInch = 96;
    int FTextHeight = 0;
    // FFields by folded name (the first of a name), for FindField; fields join FFields as the
    // members are made, and the index takes in those it has not seen at the next lookup.
    mutable std::unordered_map<std::string, std::size_t> FFieldIndex;
    mutable std::size_t FFieldsIndexed = 0;
    std::vector<TFieldInfo> FFields;
    std::function<void()> FCloseAction;
};

} // namespace fxd
