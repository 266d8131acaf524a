/*
 * Loads the store's catalogue and the news text, and refuses a catalogue with unusable articles.
 * LoadServiceData fetches both files through ReadShipped, which first puts the default in place
 * when the data folder lacks one, then parses and checks the articles. Article can return the
 * first match because the load has made sure that no Id occurs twice.
 */
#include "services/account/service_data.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "services/account/records.h"
#include "services/account/service_log.h"

namespace account {
namespace {

std::string ReadShipped(const std::filesystem::path& dataFolder, const std::filesystem::path& defaultsFolder,
                        const std::string& name) {
  const std::filesystem::path file = dataFolder / name;
  // A file that is already there is left alone, so edits in the data folder survive a restart.
  if (!std::filesystem::exists(file)) {
    std::filesystem::copy_file(defaultsFolder / name, file);
    log::Info("Copied the default " + name + " into " + dataFolder.string());
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::optional<ShopItem> ServiceData::Article(const std::string& id) const {
  for (const ShopItem& item : catalogue.ShopItemList)
    if (item.Id == id) return item;
  return std::nullopt;
}

ServiceData LoadServiceData(const std::filesystem::path& dataFolder, const std::filesystem::path& defaultsFolder) {
  ServiceData data;
  const std::string store = ReadShipped(dataFolder, defaultsFolder, "store.json");
  try {
    data.catalogue = ParseRecord<ShopItemWrapper>(store);
  } catch (const RecordError& error) {
    throw std::runtime_error("store.json: " + std::string(error.what()));
  }
  std::set<std::string> ids;
  for (const ShopItem& item : data.catalogue.ShopItemList) {
    // The insert reports false for an Id seen before, so of two articles called "a" the second
    // stops the load.
    if (item.Id.empty() || item.Credits < 0 || !ids.insert(item.Id).second)
      throw std::runtime_error("store.json: every article needs its own Id and a price of 0 or more");
  }
  // The loop below drops trailing line ends, so "Hello\r\n" becomes "Hello".
  data.news = ReadShipped(dataFolder, defaultsFolder, "news.txt");
  while (!data.news.empty() && (data.news.back() == '\n' || data.news.back() == '\r')) data.news.pop_back();
  return data;
}

}  // namespace account
