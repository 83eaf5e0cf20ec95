#pragma once
#include <memory>

class HttpRequest;
class HttpRequestDelegate;

// One request a screen keeps, of one kind: starts it through the request road, sends it once
// more as it was built (its address without the token the road appended, its fields, tag and
// delegate), and empties itself (delegate cleared, request cancelled) when it starts another
// and when its owner goes, so no reply outlives the screen that asked.
class RequestSlot final {
public:
    RequestSlot() = default;
    ~RequestSlot();
    RequestSlot(const RequestSlot &) = delete;
    RequestSlot &operator=(const RequestSlot &) = delete;

    // Empties the slot, then starts `request` with the delegate and tag given.
    void start(std::shared_ptr<HttpRequest> request, HttpRequestDelegate *delegate, int tag = 0);
    // Sends the request as built again (a busy reply): the reply goes to the same delegate.
    void resend();
    // Sends the request as built again after auto-login with the code held in memory (a
    // "not logged in" reply). False when it has been re-sent after auto-login already or the
    // slot is empty: the caller takes the reply as the answer.
    [[nodiscard]] bool resendAfterAutoLogin();
    // Clears the delegate, cancels the request and empties the slot.
    void clear();

    [[nodiscard]] HttpRequest *get() const { return current_.get(); }
    [[nodiscard]] bool holds(const HttpRequest *request) const { return request && request == current_.get(); }
    [[nodiscard]] bool isEmpty() const { return !current_; }
    explicit operator bool() const { return current_ != nullptr; }

private:
    std::shared_ptr<HttpRequest> current_;
    std::shared_ptr<HttpRequest> built_;  // as it was before the road appended the token
    bool resentAfterAutoLogin_ = false;
};
