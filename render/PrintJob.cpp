#include "render/PrintJob.h"

#include "core/Settings.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

std::int32_t RowsPerPage() {
  const std::int32_t rows = Settings.Int(si::RowsPerPage);
  return rows > 0 ? rows : 8;
}

}  // namespace

std::string FileNameWithoutFolders(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::int32_t LastPageIndex() {
  const std::int32_t rows = Settings.Int(si::LastRow) + 1;
  const std::int32_t perPage = RowsPerPage();
  return Fix(static_cast<double>(rows) / perPage) - 1 + (rows % perPage != 0 ? 1 : 0);
}

std::string PageNumberText(std::int32_t pageIndex) {
  return " " + PagePrefixText + std::to_string(pageIndex + 1 + PrintPageOffset) + PageSuffixText;
}

std::string FileTitleText(const std::string& fileName) {
  const std::string name = FileNameWithoutFolders(fileName);
  return name.substr(0, name.find('.'));
}

}  // namespace lor
