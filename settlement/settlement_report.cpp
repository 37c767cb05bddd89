// The load-transfer section of the report: the notes that close the capacity
// tables, the banner, the curves and the load-settlement table of the pile head.
#include "../model/text_records.h"
#include "load_settlement.h"
#include "settlement_common.h"

namespace quvar {

// Text goes to the report in reading order, so the calls can't be reordered. The plot gets no
// headings from here, just the numeric rows of the closing loop and whatever LOAD_SETTLEMENT_CURVE
// writes to it.
void LOAD_SETTLEMENT_REPORT(AnalysisModel& m, std::ostream& report, std::ostream& plot) {
    WRITE_LAYOUT(report,
                 "(/,/,TR12,'NOTES:',"
                 "/,TR12,'- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN',"
                 "/,TR12,'  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION',"
                 "/,TR12,'  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.',/)");
    // Loading type 1 alone gets this second note; for other types the banner follows the first
    // note directly.
    if (m.PILE_OPTIONS.LOADING_TYPE == 1)
        WRITE_LAYOUT(report, "(/,TR12,'- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE',/,TR12,'  BOUYANCY EFFECT.',/)");
    WRITE_LAYOUT(report,
                 "(/,/,TR16,'*************************************************',"
                 "/,TR16,'* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *',"
                 "/,TR16,'* CURVES FOR AXIAL LOADING                      *',"
                 "/,TR16,'*************************************************',/,/)");
    // Runs before the table because the rows below are read from LOAD_SETTLEMENT_RESULTS, and its
    // own output belongs between the banner and the table title.
    LOAD_SETTLEMENT_CURVE(m, 1, report, plot);
    WRITE_LAYOUT(report, "(/,/,/,TR22,'LOAD VERSUS SETTLEMENT CURVE',/,TR22,'****************************')");
    WRITE_LAYOUT(report, "(/,/,/,TR8,'TOP  LOAD     TOP MOVEMENT       TIP  LOAD ',TR5,'TIP MOVEMENT')");
    const UnitLabels& labels = m.UNIT_LABELS;
    WRITE_LAYOUT(report, "(TR11,A3,TR13,A3,TR14,A3,TR12,A3)",
                 {labels.FORCE_LABEL, movement_label(m), labels.FORCE_LABEL, movement_label(m)});
    const LoadSettlementResults& r = m.LOAD_SETTLEMENT_RESULTS;
    // Loads are divided by this but movements are not: in English units 250000 lb prints as 250
    // kip, while movements are already in inches. In SI the divisor is 1.
    const double per_force_unit = force_scale(m);
    // Points count from 1; a count of zero leaves the headings with no rows.
    for (int point = 1; point <= r.LS_POINT_COUNT; ++point) {
        const double top_load = r.TOP_LOAD(point) / per_force_unit;
        const double tip_load = r.TIP_LOAD(point) / per_force_unit;
        // The curve is that of the pile head, so its rows are checked at depth 0.
        require_finite_record({top_load, r.TOP_MOVEMENT(point), tip_load, r.TIP_MOVEMENT(point)},
                              "LOAD VERSUS SETTLEMENT TABLE", 0);
        // One set of values feeds both files, so report and plot agree. It is built after the
        // check, so a value that is not finite stops the run with this row in neither file, though
        // earlier rows are already written.
        const LayoutValues row{top_load, r.TOP_MOVEMENT(point), tip_load, r.TIP_MOVEMENT(point)};
        WRITE_LAYOUT(report, "(E17.4,3E16.4)", row);
        WRITE_LAYOUT(plot, "(E17.4,3E16.4)", row);
    }
}

}  // namespace quvar
