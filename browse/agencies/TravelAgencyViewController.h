#pragma once
#include "core/RequestSlot.h"
#include "model/TravelAgencyDetailInfo.h"
#include "model/TravelAgencySummaryInfo.h"
#include "platform/HttpRequest.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ViewController.h"
#include "uikit/UIContentViewMgrDelegate.h"

#include <memory>

class Button;
class ScrollView;

// Everything the service knows about one travel agency: name, certified mark, credentials,
// contacts and introduction (as plain text), with a call button at the bottom that dials the
// agency after a confirmation sheet. The record is fetched by the agency id on creation.
class TravelAgencyViewController final : public ViewController,
                                         public HttpRequestDelegate,
                                         public ActionSheetDelegate,
                                         public UIContentViewMgrDelegate {
    Q_OBJECT
public:
    static constexpr int kCallBarHeight = 46;

    explicit TravelAgencyViewController(const TravelAgencySummaryInfo &summary, QWidget *parent = nullptr);
    ~TravelAgencyViewController() override;

    [[nodiscard]] const TravelAgencyDetailInfo &detailInfo() const { return tAgencyDetailInfo_; }
    [[nodiscard]] ScrollView *contentView() const { return contentView_; }
    [[nodiscard]] Button *telBtn() const { return telBtn_; }

    void requestTravelAgencyDetailInfo();
    void updateViewWithTravelAgencyDetailInfo(const TravelAgencyDetailInfo &info);

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;
    void actionSheetClickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex) override;
    void contentViewMgrUpdateView() override;
    void contentViewButtonPressed(QAbstractButton *button) override;

protected:
    void loadView() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setup();
    void layoutFrame();
    void telBtnPressed();

    TravelAgencySummaryInfo tAgencySummaryInfo_;
    TravelAgencyDetailInfo tAgencyDetailInfo_;
    RequestSlot detailInfoRequest_;
    ScrollView *contentView_ = nullptr;
    QWidget *callBar_ = nullptr;
    Button *telBtn_ = nullptr;
};
