#pragma once
#include <memory>

// Base of the delegate interfaces, whose holders keep the delegate weakly: its token lives as
// long as the delegate object. A widget or QObject that is a delegate lists its interfaces after
// its Qt base, so their tokens end before its child widgets are destroyed. A copy of a delegate
// gets a token of its own, so a holder of the original never calls the copy, nor the copy's
// holder the original.
class DelegateLifeToken {
public:
    DelegateLifeToken() = default;
    DelegateLifeToken(const DelegateLifeToken &) {}
    DelegateLifeToken &operator=(const DelegateLifeToken &) { return *this; }

    [[nodiscard]] std::weak_ptr<int> lifeToken() const { return life_; }

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// A non-owning reference to a delegate that reads as null once the delegate is gone.
template <class Delegate>
class WeakDelegate final {
public:
    WeakDelegate() = default;
    explicit WeakDelegate(Delegate *delegate) { reset(delegate); }

    void reset(Delegate *delegate = nullptr)
    {
        delegate_ = delegate;
        life_ = delegate ? delegate->lifeToken() : std::weak_ptr<int>();
    }
    [[nodiscard]] Delegate *get() const { return delegate_ && !life_.expired() ? delegate_ : nullptr; }
    Delegate *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Delegate *delegate_ = nullptr;
    std::weak_ptr<int> life_;
};
