#pragma once
// Serves the web API over HTTPS (cpp-httplib on OpenSSL): routes every endpoint to the
// service, caps the size of a request, and answers anything the service never sees (an
// unknown path, an oversized body, a fault) with the same kind of JSON answer.
#include <memory>
#include <string>

#include "services/account/account_service.h"
#include "services/account/certificate.h"

namespace httplib {
class SSLServer;
}

namespace account {

struct ServerLimits {
  std::size_t maximumBodyBytes = 16 * 1024;
  int threads = 64;
};

class HttpsServer {
 public:
  HttpsServer(AccountService& service, const TlsFiles& tls, ServerLimits limits = {});
  ~HttpsServer();

  // Binds to the address and port (0: any free port) and returns the port, or -1.
  int Bind(const std::string& address, int port);
  // Serves until Stop; returns false when serving could not start.
  bool Run();
  // Safe from any thread.
  void Stop();

 private:
  std::unique_ptr<httplib::SSLServer> server_;
};

}  // namespace account
