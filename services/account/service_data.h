#pragma once
// The files of the data folder that shape what the service offers: the store's catalogue
// ("store.json", a ShopItemWrapper record) and the news text ("news.txt"). A data folder that
// lacks one gets a copy of the shipped default first.
#include <filesystem>
#include <optional>
#include <string>

#include "services/account/records.h"

namespace account {

struct ServiceData {
  ShopItemWrapper catalogue;
  std::string news;

  // The article of that id, if the catalogue has it.
  std::optional<ShopItem> Article(const std::string& id) const;
};

// Throws std::runtime_error naming the file and the fault when a file cannot be used.
ServiceData LoadServiceData(const std::filesystem::path& dataFolder, const std::filesystem::path& defaultsFolder);

}  // namespace account
