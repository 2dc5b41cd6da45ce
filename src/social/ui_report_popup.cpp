#include "social/ui_report_popup.h"

#include "services/services.h"

namespace lumen {

void UIReportPopup::Show(const std::string& reportedId, const std::string& why) {
  id = reportedId;
  reason = why;
  object().SetActive(true);
}

void UIReportPopup::Confirm() {
  Services::social().Report(id, reason);
  Close();
}

void UIReportPopup::Close() { object().SetActive(false); }

}  // namespace lumen
