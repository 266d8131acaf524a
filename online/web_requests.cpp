/*
 * Sends HTTPS requests without blocking, through one curl multi handle that the caller drives.
 * Send starts a transfer and returns an answer object at once; Poll, called again and again, moves
 * the transfers along, and Finish fills in the outcome. The answer is shared, so it stays valid
 * after its transfer is gone, and its finished flag is set on failure too. Connections are
 * accepted by comparing the server's certificate with the pinned one, and without a usable pin
 * Send refuses each request.
 */
#include "online/web_requests.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "engine/log.h"

namespace online {

// Owns what curl only points at during a request: the body, the headers, the error buffer and the
// answer. Each transfer is allocated on its own, so these addresses hold while the list of
// transfers grows or shrinks.
struct WebRequests::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::shared_ptr<WebAnswer> answer = std::make_shared<WebAnswer>();
  const std::vector<unsigned char>* pinned = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};

  // Both calls accept null, which matters for a transfer that never got a handle.
  ~Transfer() {
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
  }
};

namespace {

constexpr int MAX_PASSES = 8;

// Curl may deliver a body in several pieces, so each is appended. Returning less than was given
// would abort the transfer.
size_t KeepBody(char* data, size_t size, size_t count, void* answer) {
  static_cast<WebAnswer*>(answer)->body.append(data, size * count);
  return size * count;
}

// Called with one header line at a time. The name matches in any case and the value is trimmed, so
// "Token: abc" with its line ending yields "abc"; if the header repeats, the last one stays.
size_t KeepToken(char* data, size_t size, size_t count, void* answer) {
  std::string_view line(data, size * count);
  constexpr std::string_view NAME = "token:";
  if (line.size() > NAME.size() && std::equal(NAME.begin(), NAME.end(), line.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
      })) {
    line.remove_prefix(NAME.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
    static_cast<WebAnswer*>(answer)->token = std::string(line);
  }
  return size * count;
}

// Replaces OpenSSL's whole chain check: the presented leaf must equal the pinned DER.
int VerifyPinned(X509_STORE_CTX* store, void* pinned) {
  const auto& expected = *static_cast<const std::vector<unsigned char>*>(pinned);
  X509* leaf = X509_STORE_CTX_get0_cert(store);
  // With a null pointer i2d_X509 allocates the buffer itself, so it is freed below on either
  // outcome.
  unsigned char* der = nullptr;
  int length = leaf ? i2d_X509(leaf, &der) : -1;
  // The lengths are compared before the bytes, which keeps the comparison inside both buffers. An
  // empty pin matches nothing.
  bool same = length > 0 && !expected.empty() && static_cast<size_t>(length) == expected.size() &&
              std::equal(expected.begin(), expected.end(), der);
  OPENSSL_free(der);
  if (same) return 1;
  X509_STORE_CTX_set_error(store, X509_V_ERR_CERT_REJECTED);
  return 0;
}

// Curl calls this for a new TLS context. The pin is passed as a bare pointer and must live as long
// as the transfers; it belongs to the WebRequests object.
CURLcode InstallPin(CURL*, void* context, void* pinned) {
  SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(context), &VerifyPinned, pinned);
  return CURLE_OK;
}

// Curl's global setup must come before its other calls and run once, however many objects are
// made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// A missing or unreadable certificate leaves the pin empty, and that is what Send tests.
WebRequests::WebRequests(const std::string& pinnedCertificate, std::chrono::milliseconds timeout)
    : timeout_(timeout) {
  GlobalInit();
  multi_ = curl_multi_init();
  if (pinnedCertificate.empty()) engine::Log::Error("No pinned certificate for the account service; no request is sent");
  else if (auto der = DecodeBase64(pinnedCertificate)) pinned_ = std::move(*der);
  else engine::Log::Error("The account service's pinned certificate is not Base64; no request is sent");
}

WebRequests::~WebRequests() {
  // Handles leave the multi handle before they are cleaned up, and the multi handle goes last.
  // Answers still unfinished here stay so.
  for (auto& transfer : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
  transfers_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<const WebAnswer> WebRequests::Send(WebRequest request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->pinned = &pinned_;
  transfer->body = std::move(request.body);
  std::shared_ptr<const WebAnswer> answer = transfer->answer;
  // Without a pin no handle is made, so one test covers both failures.
  CURL* easy = transfer->easy = pinned_.empty() ? nullptr : curl_easy_init();
  if (!easy) {
    transfer->answer->finished = true;
    transfer->answer->error = pinned_.empty() ? "no certificate to trust" : "cannot make a request";
    return answer;
  }
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  // Keeps curl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  // The pin decides trust; the peer check stays on so a refused certificate ends the
  // handshake, and the host name adds nothing to a byte-for-byte match.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
  // A resumed session can skip the certificate, and with it the pin check, so sessions are not
  // reused.
  curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
  // No authority's word counts, so their list is not loaded for every connection.
  curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &InstallPin);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, transfer->pinned);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &KeepBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer->answer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &KeepToken);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer->answer.get());
  if (request.token) transfer->headers = curl_slist_append(transfer->headers, ("token: " + *request.token).c_str());
  if (request.method == WebRequest::Method::Post) {
    transfer->headers = curl_slist_append(transfer->headers, "Content-Type: application/json; charset=utf-8");
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.c_str());
    // Curl does not copy the body, which therefore lives in the transfer. The explicit size keeps
    // a zero byte from cutting it short.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->body.size()));
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  // On this path the transfer is destroyed on return, while the caller's share keeps the answer.
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    transfer->answer->finished = true;
    transfer->answer->error = "cannot start a request";
    return answer;
  }
  transfers_.push_back(std::move(transfer));
  return answer;
}

void WebRequests::Poll() {
  auto* multi = static_cast<CURLM*>(multi_);
  // A few passes while sockets are ready, so a handshake over a fast link does not take a
  // frame per round trip; none of them waits.
  for (int pass = 0; pass < MAX_PASSES && !transfers_.empty(); ++pass) {
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                [easy = message->easy_handle](const auto& transfer) { return transfer->easy == easy; });
      if (found == transfers_.end()) continue;
      // The order matters: the result is read before the handle is removed, as that invalidates
      // the message, and the erase comes last because it destroys the handle.
      Finish(**found, message->data.result);
      curl_multi_remove_handle(multi, (*found)->easy);
      transfers_.erase(found);
    }
    int ready = 0;
    // A timeout of zero only asks whether a socket is ready; if none is, the rest waits for the
    // next call.
    if (transfers_.empty() || curl_multi_poll(multi, nullptr, 0, 0, &ready) != CURLM_OK || ready == 0) break;
  }
}

void WebRequests::Finish(Transfer& transfer, int result) {
  WebAnswer& answer = *transfer.answer;
  answer.finished = true;
  // A transfer that broke off may have left part of a body or a token, and neither may pass for an
  // answer.
  if (result != CURLE_OK) {
    answer.body.clear();
    answer.token.clear();
    answer.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(static_cast<CURLcode>(result));
    return;
  }
  // An HTTP error still counts as received: a 404 sets the error text but keeps the body and
  // status.
  answer.received = true;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &answer.status);
  if (answer.status >= 400) answer.error = "The service answered HTTP " + std::to_string(answer.status);
}

std::string WebRequests::Escape(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string escaped;
  for (unsigned char c : text) {
    // The range test holds even if the locale counts higher bytes as letters. Other bytes become a
    // percent sign and two hex digits: a slash, 0x2F, gives %2F.
    if (std::isalnum(c) && c < 0x80) escaped += static_cast<char>(c);
    else if (c == '-' || c == '.' || c == '_' || c == '~') escaped += static_cast<char>(c);
    else escaped += {'%', HEX[c >> 4], HEX[c & 15]};
  }
  return escaped;
}

std::optional<std::vector<unsigned char>> WebRequests::DecodeBase64(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
  // Base64 comes in groups of four characters once the white space is gone; empty text is refused
  // as well.
  if (compact.empty() || compact.size() % 4 != 0) return std::nullopt;
  std::vector<unsigned char> bytes(compact.size() / 4 * 3);
  int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                               static_cast<int>(compact.size()));
  if (length < 0) return std::nullopt;
  // The block decoder counts padding as zero bytes.
  size_t padding = compact.ends_with("==") ? 2 : compact.ends_with("=") ? 1 : 0;
  // Eight characters ending in two padding signs decode to six bytes, of which four are kept.
  bytes.resize(static_cast<size_t>(length) - padding);
  return bytes;
}

}  // namespace online
