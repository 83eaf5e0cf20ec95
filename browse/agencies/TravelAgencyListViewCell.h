#pragma once
#include "model/TravelAgencySummaryInfo.h"
#include "platform/ui/TableViewCell.h"

class ImageView;
class QLabel;

// One row of the agency list, 93 points high: the agency's picture, name, contact person and
// telephone. setupView gives it its backgrounds, once; updateWithAgency shows an agency.
class TravelAgencyListViewCell final : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 93;
    static const QString kReuseIdentifier;  // "travelAgency"

    explicit TravelAgencyListViewCell(QWidget *parent = nullptr);
    ~TravelAgencyListViewCell() override;

    void setupView();
    // onlyCachedPictures: the placeholder of the data-saving mode instead of a download.
    void updateWithAgency(const TravelAgencySummaryInfo &agency, bool onlyCachedPictures);
    // A row beyond the list shows nothing.
    void clear();

    [[nodiscard]] ImageView *tAgencyImgView() const { return tAgencyImgView_; }
    [[nodiscard]] QLabel *tAgencyNameLabel() const { return tAgencyNameLabel_; }
    [[nodiscard]] QLabel *tAgencyContractNameLabel() const { return tAgencyContractNameLabel_; }
    [[nodiscard]] QLabel *tAgencyContractTelLabel() const { return tAgencyContractTelLabel_; }

private:
    ImageView *tAgencyImgView_;
    QLabel *tAgencyNameLabel_;
    QLabel *tAgencyContractNameLabel_;
    QLabel *tAgencyContractTelLabel_;
};
