#pragma once
// Building the service's answers.
#include <string>

#include "services/account/account_service.h"
#include "services/account/records.h"

namespace account {

template <JsonRecord T>
ApiReply Answer(const T& record, int status = 200) {
  return {status, ToJsonText(record), {}};
}

inline ApiReply Succeeded(const std::string& message = {}) { return Answer(Response{true, message}); }
inline ApiReply Refused(const std::string& key, int status = 200) { return Answer(Response{false, key}, status); }

// A POST body as its record; RecordError when it is not one.
template <JsonRecord T>
T Body(const ApiRequest& request) {
  return ParseRecord<T>(request.body);
}

}  // namespace account
