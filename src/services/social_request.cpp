/*
 * Builds the session pairs from the stored values at each call and posts requests with the shared
 * failure handling around the caller's callback.
 */
#include "services/social_request.h"

namespace lumen::Velora::request {

Pair ProductId() { return {"product_id", Social::AppID()}; }
Pair ClientId() { return {"client_id", Social::ClientID()}; }
Pair SessionToken() { return {"token", Social::Token()}; }
Pair DeviceId() { return {"device_id", Social::UniqueIdentifier()}; }

RoutineHandle SendShared(RequestType type, const SharedPairs& pairs, RespondCallback onComplete,
                         RespondCallback onError) {
  // `HandleError` runs first, so a ban is stored before the caller reacts. The test is needed
  // because calling an empty `std::function` throws.
  const auto onFailure = [onError = std::move(onError)](const Respond& respond) {
    Social::HandleError(respond);
    if (onError) onError(respond);
  };
  return Post::Request(type, std::move(onComplete), onFailure, pairs);
}

RoutineHandle Send(RequestType type, Pairs pairs, RespondCallback onComplete, RespondCallback onError) {
  return SendShared(type, std::make_shared<const Pairs>(std::move(pairs)), std::move(onComplete),
                    std::move(onError));
}

}  // namespace lumen::Velora::request
