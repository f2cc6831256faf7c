/*
 * Registers the rating-row cell's class and binds its thirteen outlets, namely five star images,
 * the tick button, three labels and four layout constraints, which the ratings screen fills for
 * each row.
 */
#include "booking/StuPjCellModelTableViewCell.h"

#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"

void StuPjCellModelTableViewCell::registerClass() {
    UI_REGISTER_CLASS(StuPjCellModelTableViewCell)
        UI_OUTLETS(StuPjCellModelTableViewCell, startImg1, startImg2, startImg3, startImg4, startImg5, isClickBtn,
                   isEatLable, pjContentLable, pjDate, isEatHContraist, serviceHContraist, pjHContraist, dateHContraist);
}
