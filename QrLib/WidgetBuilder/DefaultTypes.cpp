// The four element types of layout files and the properties they apply.
#include "QrLib/WidgetBuilder/PlayFace.h"
#include "QrLib/WidgetBuilder/WidgetBuilder.h"
#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"

#include <memory>

namespace QrLib {

// The last field points at GUI's own record, so the type information names GUI as the base of
// PlayFace.
const engine::EngineTypeInfo PlayFace::kTypeInfo = {"PlayFace", sizeof(PlayFace), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* PlayFace::GetTypeInfo() const { return &kTypeInfo; }

namespace {

using engine::GUI;

// A decimal property that is present and not empty.
bool DecimalProperty(const WidgetDesc& desc, const char* name, int32_t* value) {
  // A missing key also comes back as an empty string, so both cases leave *value alone. Text such
  // as "abc" counts as present and gives 0.
  const std::string& text = desc.GetProperty(name);
  if (text.empty()) return false;
  *value = ReadDecimal(text);
  return true;
}

// "Render" and "Capture", which every type applies first.
void ApplyCommon(const WidgetDesc& desc, GUI* element) {
  int32_t value = 0;
  if (DecimalProperty(desc, "Render", &value)) element->Show(value);
  if (DecimalProperty(desc, "Capture", &value)) element->Enable(value);
}

// Placement and registration of a created element.
GUI* Finish(const WidgetDesc& desc, GUI* parent, WidgetBuilder* builder, GUI* element) {
  // Placing first keeps an element whose ParentID equals its own ID from finding itself as holder.
  // Both results are ignored: an element without a holder stays with the builder, and is still
  // registered and returned.
  builder->Place(element, desc, parent);
  builder->Register(desc.name, desc.id, element);
  return element;
}

GUI* MakeGui(const WidgetDesc& desc, GUI* parent, WidgetBuilder* builder) {
  auto element = std::make_unique<GUI>();
  // Until release() the unique_ptr owns the element, so a failed creation frees it with nothing
  // placed or registered.
  if (!element->CreateWithAnimation(desc.name.c_str(), desc.GetProperty("Animation").c_str(), 0, 0, nullptr, 0)) {
    return nullptr;
  }
  ApplyCommon(desc, element.get());
  int32_t tag = 0;
  // The text is read as signed: "-1" becomes tag 0xFFFFFFFF, and "4294967295" is cut to 2147483647
  // before the cast.
  if (DecimalProperty(desc, "UserData", &tag)) element->SetTag(static_cast<uint32_t>(tag));
  return Finish(desc, parent, builder, element.release());
}

GUI* MakeTextCtrl(const WidgetDesc& desc, GUI* parent, WidgetBuilder* builder) {
  auto element = std::make_unique<engine::uiTextCtrl>();
  // 1 x 1 is a starting size; Place sets the one from the layout once the element has a parent.
  if (!element->Create(desc.name.c_str(), 1, 1, nullptr, 0)) return nullptr;
  ApplyCommon(desc, element.get());
  int32_t value = 0;
  if (DecimalProperty(desc, "AutoSize", &value)) element->SetAutoSize(value);
  // Only decimal digits are read: "16711935" gives 0xFF00FF, while "0xFF00FF" stops at the x and
  // gives 0.
  if (DecimalProperty(desc, "TextColor", &value)) element->SetTextColor(static_cast<uint32_t>(value));
  const std::string& align = desc.GetProperty("TextAlign");
  if (!align.empty()) {
    int32_t horizontal = 0, vertical = 0;
    // Both start at 0 because text without a comma leaves them untouched: "1,0" gives SetAlign(1,
    // 0), a lone "1" gives SetAlign(0, 0).
    ReadDecimalPair(align, &horizontal, &vertical);
    element->SetAlign(horizontal, vertical);
  }
  return Finish(desc, parent, builder, element.release());
}

GUI* MakeButton(const WidgetDesc& desc, GUI* parent, WidgetBuilder* builder) {
  auto element = std::make_unique<engine::uiButton>();
  if (!element->Create(desc.name.c_str(), desc.GetProperty("Animation").c_str(), nullptr)) return nullptr;
  ApplyCommon(desc, element.get());
  return Finish(desc, parent, builder, element.release());
}

GUI* MakePlayFace(const WidgetDesc& desc, GUI* parent, WidgetBuilder* builder) {
  auto element = std::make_unique<PlayFace>();
  if (!element->Create(desc.name.c_str(), 1, 1, nullptr, 0)) return nullptr;
  ApplyCommon(desc, element.get());
  return Finish(desc, parent, builder, element.release());
}

}  // namespace

// Has to run before Build, which skips descriptions whose type has no factory. Running it again
// changes nothing, as RegisterType keeps the first factory of a name.
void WidgetBuilder::RegisterDefaultTypes() {
  RegisterType("GUI", MakeGui);
  RegisterType("TextCtrl", MakeTextCtrl);
  RegisterType("Button", MakeButton);
  RegisterType("PlayFace", MakePlayFace);
}

}  // namespace QrLib
