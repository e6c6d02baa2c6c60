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
#include <vector>

#include "fixadial/controls/WinControl.h"
#include "fixadial/Export.h"

namespace fxd {

using TBorderIcons = std::uint8_t;
inline constexpr TBorderIcons biSystemMenu = 1 << 0;
inline constexpr TBorderIcons biMinimize = 1 << 1;
inline constexpr TBorderIcons biMaximize = 1 << 2;

/// A form's border. Scoped, because bsNone and bsSingle already name a control's border.
enum class TFormBorderStyle : std::uint8_t {
    bsNone,
    bsSingle, ///< fixed size
    bsSizeable,
    bsDialog, ///< fixed size
    bsToolWindow,
    bsSizeToolWin,
};

/// Where a form appears when first shown.
enum TPosition : std::uint8_t {
    poDesigned, ///< at its stored Left and Top
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
};

class FIXADIAL_EXPORT TForm : public TWinControl {
  public:
    /// A form with the class library's defaults: caption from its name, border sizeable with
    /// all three border icons, button-face colour, its own font (not a parent's), hidden.
    explicit TForm(TComponent* owner);
    ~TForm() override;

    /// Showing a form creates its windows (its own, a top-level one, and those of its controls)
    /// and gives the focus to the first control of its Tab order unless a control of the form
    /// has it already. A form is not shown until Show (or the application's Run, for the main
    /// form).
    void Show();
    void Hide();
    /// What the close button does: hides the form, unless a close action is set, which then
    /// runs instead (the application's main form ends the event loop that way).
    void Close();
    void SetCloseAction(std::function<void()> action) { FCloseAction = std::move(action); }

    const std::string& Caption() const { return Text(); }
    void SetCaption(std::string_view caption) { SetText(caption); }
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons) { FBorderIcons = icons; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style) { FBorderStyle = style; }
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }
    /// No scaling to the screen's resolution is done; the three are kept as the description
    /// gives them.
    bool Scaled() const { return FScaled; }
    void SetScaled(bool scaled) { FScaled = scaled; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int height) { FTextHeight = height; }

    /// What loading knows of a member reference of a form class.
    struct TFieldInfo {
        std::string Name;
        std::type_index Type;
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
        TField(TForm* form, std::string name) {
            form->FFields.push_back(
                {std::move(name), typeid(T), [this](TComponent* c) { return Bind(c); }});
        }
        /// The form's field list holds its address.
        TField(const TField&) = delete;
        TField& operator=(const TField&) = delete;

        T* get() const { return FComponent; }
        T* operator->() const { return FComponent; }
        T& operator*() const { return *FComponent; }
        operator T*() const { return FComponent; }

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
    void VisibleChanged() override;
    void CloseRequested() override { Close(); }

  private:
    TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TPosition FPosition = poDesigned;
    bool FScaled = true;
    int FPixelsPerInch = 96;
    int FTextHeight = 0;
    std::vector<TFieldInfo> FFields;
    std::function<void()> FCloseAction;
};

} // namespace fxd
