#include "services/account/https_server.h"

#include <csignal>
#include <stdexcept>

#include <httplib.h>

#include "services/account/api_reply.h"
#include "services/account/service_log.h"

namespace account {
namespace {

constexpr const char* JSON = "application/json";

ApiRequest ToApiRequest(const httplib::Request& request) {
  ApiRequest api;
  api.method = request.method;
  api.endpoint = request.path.size() > 1 ? request.path.substr(1) : std::string();
  for (const auto& [name, value] : request.params) api.query.emplace(name, value);
  api.tokenHeader = request.get_header_value("token");
  api.body = request.body;
  api.address = request.remote_addr;
  return api;
}

void Send(httplib::Response& response, const ApiReply& reply) {
  response.status = reply.status;
  if (!reply.token.empty()) response.set_header("token", reply.token);
  response.set_content(reply.body, JSON);
}

std::string StatusKey(int status) {
  switch (status) {
    case 404:
      return "Messages.UnknownRequest";
    case 413:
      return "Messages.RequestTooLarge";
    case 500:
      return "Messages.InternalServerError";
    default:
      return "Messages.InvalidRequest";
  }
}

}  // namespace

HttpsServer::HttpsServer(AccountService& service, const TlsFiles& tls, ServerLimits limits)
    : server_(std::make_unique<httplib::SSLServer>(tls.certificate.c_str(), tls.privateKey.c_str())) {
  // A client that hangs up in the middle of an answer must not end the whole service: the
  // write then fails with EPIPE instead of raising SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  if (!server_->is_valid()) throw std::runtime_error("the TLS certificate or its private key cannot be used");
  const int threads = limits.threads;
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  server_->set_payload_max_length(limits.maximumBodyBytes);
  // A game sends a burst of requests after a login; one connection may carry them all.
  server_->set_keep_alive_max_count(100);
  // Answers are small: without this each one on a kept connection waits for a delayed ACK.
  server_->set_tcp_nodelay(true);
  server_->set_read_timeout(10, 0);
  server_->set_write_timeout(10, 0);
  const auto handler = [&service](const httplib::Request& request, httplib::Response& response) {
    Send(response, service.Handle(ToApiRequest(request)));
  };
  for (const std::string& endpoint : AccountService::Endpoints()) {
    // Both methods reach the service, which answers a wrong one itself.
    server_->Get("/" + endpoint, handler);
    server_->Post("/" + endpoint, handler);
  }
  server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    Send(response, Refused(StatusKey(response.status), response.status));
  });
  server_->set_exception_handler([](const httplib::Request& request, httplib::Response& response,
                                    std::exception_ptr failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      log::Error("Request " + request.path + " failed: " + error.what());
    } catch (...) {
      log::Error("Request " + request.path + " failed");
    }
    Send(response, Refused("Messages.InternalServerError", 500));
  });
}

HttpsServer::~HttpsServer() = default;

int HttpsServer::Bind(const std::string& address, int port) {
  if (port == 0) return server_->bind_to_any_port(address);
  return server_->bind_to_port(address, port) ? port : -1;
}

bool HttpsServer::Run() { return server_->listen_after_bind(); }

void HttpsServer::Stop() { server_->stop(); }

}  // namespace account
