#pragma once
// HTTPS requests on libcurl's multi interface, stepped once per frame so none blocks the
// frame loop. Only the pinned certificate is trusted: the service's certificate must be
// byte for byte the pinned one, whatever chain or authority vouches for another.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace online {

struct WebRequest {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string url;
  // A POST's JSON text.
  std::string body;
  // The "token" header, when the request carries one.
  std::optional<std::string> token;
};

struct WebAnswer {
  bool finished = false;
  // An HTTP answer arrived (whatever its status).
  bool received = false;
  long status = 0;
  std::string body;
  // The answer's "token" header.
  std::string token;
  // Why no answer arrived, or the failing status: for the log.
  std::string error;

  // Finished with an answer below status 400.
  bool Succeeded() const { return received && status < 400; }
};

class WebRequests {
 public:
  // `pinnedCertificate`: the Base64 text of the service's DER certificate. With none that
  // decodes, every request fails.
  WebRequests(const std::string& pinnedCertificate, std::chrono::milliseconds timeout);
  ~WebRequests();
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // Starts a request; the answer fills in as Poll sees it finish.
  std::shared_ptr<const WebAnswer> Send(WebRequest request);
  // Moves every request on as far as it can go without waiting.
  void Poll();
  int InFlight() const { return static_cast<int>(transfers_.size()); }

  // The account name in a query, percent-encoded: letters, digits and "-._~" stay.
  static std::string Escape(std::string_view text);
  static std::optional<std::vector<unsigned char>> DecodeBase64(std::string_view text);

 private:
  struct Transfer;
  void Finish(Transfer& transfer, int result);

  void* multi_;
  std::vector<unsigned char> pinned_;
  std::chrono::milliseconds timeout_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace online
