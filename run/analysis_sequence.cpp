// The order of one analysis: the input steps, then two passes over freshly
// built sub-layers, the capacity methods in their groups with their
// post-processing, and the load-transfer computation at the end of pass 2.
#include <cmath>

#include "../capacity/capacity_methods.h"
#include "../settlement/load_settlement.h"
#include "analysis_run.h"

namespace quvar {
namespace {

// Node n takes the factor of the sub-layer with the same index.
double bearing_factor(const AnalysisModel& m, int n) { return m.SUBLAYER_TABLE.SUBLAYER_BEARING_FACTOR(n); }

// Puts lengths along the pile, not vertical depths, into NODE_DEPTH: node 1 lies at 0 and, with an
// increment of 0.5, node 5 at 2.0. The capacity table multiplies by the cosine of the batter
// itself, so it needs this form. NODE_COUNT must be set first.
void set_lengths_along_pile(AnalysisModel& m) {
    for (int n = 1; n <= m.LOAD_SETTLEMENT_RESULTS.NODE_COUNT; ++n)
        m.NODE_PROFILE.NODE_DEPTH(n) = (n - 1) * m.PILE_DATA.LENGTH_INCREMENT;
}

// The method reaches TIP_RESISTANCE_BY_METHOD through the model, so the code has to be stored
// before the call.
void run_tip_resistance(AnalysisModel& m, int method_code) {
    m.METHOD_CONTROL.METHOD_CODE = method_code;
    TIP_RESISTANCE_BY_METHOD(m);
}

class AnalysisPasses {
public:
    explicit AnalysisPasses(RunSession& session) : s_(session), m_(session.model) {}

    void run() {
        for (int pass = 1; pass <= 2; ++pass) {
            m_.PILE_DATA.PASS_NUMBER = pass;
            pass_head();
            if (pass == 1)
                pass_one();
            else
                pass_two();
        }
    }

private:
    int nodes() const { return m_.LOAD_SETTLEMENT_RESULTS.NODE_COUNT; }

    void pass_head() {
        BUILD_SUBLAYER_MODEL(m_);
        EFFECTIVE_STRESS_PROFILE(m_);
        for (int code = FHWA_CODE; code <= LAMBDA_CODE; ++code) run_tip_resistance(m_, code);
        m_.LOAD_SETTLEMENT_RESULTS.NODE_COUNT = PILE_NODE_COUNT(m_);
        m_.NODE_PROFILE.NODE_DEPTH(1) = 0.0;
        m_.JOB_DATA.TZ_CURVE_COUNT = TABLE_ROW_COUNT(nodes(), m_.PILE_OPTIONS.OUTPUT_INTERVAL);
        const bool user_values = USER_METHOD_CONDITION(m_);
        require_computed_load_transfer_method(user_values);
        if (m_.PILE_DATA.PASS_NUMBER == 1) WRITE_PLOT_HEADER(m_, s_.plot);
        set_lengths_along_pile(m_);
        if (user_values && !user_method_done_) run_user_method();
    }

    // The load-settlement curve takes the results of the load-transfer
    // method: the user-specified method runs only where a sub-layer has a user
    // unit value, which the sub-layers show before any table.
    void require_computed_load_transfer_method(bool user_values) const {
        if (user_values || m_.PILE_OPTIONS.LOAD_TRANSFER_METHOD != USER_METHOD) return;
        throw AnalysisStop(std::string(m_.RUN_FILES.INPUT_FILE_NAME.trimmed()) +
                               ", soil table: expected a user unit skin friction or end bearing (soil columns 13 "
                               "and 14) other than 0 in a sub-layer, without which the user-specified method that "
                               "the load-transfer method 5 names does not run, found none in the " +
                               std::to_string(m_.PILE_DATA.SUBLAYER_COUNT) + " sub-layers",
                           StopChannel::ConsoleAndReport);
    }

    void run_user_method() {
        USER_UNIT_TRANSFER(m_);
        if (m_.PILE_OPTIONS.LOADING_TYPE == TENSION) run_tip_resistance(m_, USER_CODE);
        NodeProfile& p = m_.NODE_PROFILE;
        apply_bearing_factor(p.USER_NODE_END_BEARING, USER_METHOD);
        for (int n = 1; n <= nodes(); ++n)
            m_.CAPACITY_TABLES.USER_CAPACITY(n) = p.USER_NODE_RESISTANCE(n) + p.USER_NODE_END_BEARING(n);
        set_lengths_along_pile(m_);
        for (int n = 1; n <= nodes(); ++n) {
            m_.METHOD_RESULTS.METHOD_LIMITED_FRICTION(n, USER_METHOD) = m_.SUBLAYER_TABLE.SUBLAYER_USER_FRICTION(n);
            m_.METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, USER_METHOD) = p.USER_NODE_RESISTANCE(n);
        }
        print_if_selected(USER_METHOD);
        user_method_done_ = true;
    }

    void pass_one() {
        FHWA_SKIN_FRICTION(m_);
        run_tip_resistance(m_, FHWA_CODE);
        set_lengths_along_pile(m_);
        USACE_SKIN_FRICTION(m_);
        run_tip_resistance(m_, USACE_CODE);
        set_lengths_along_pile(m_);
        LAMBDA_SKIN_FRICTION(m_);
        run_tip_resistance(m_, LAMBDA_CODE);
        post_processing_b();
        set_lengths_along_pile(m_);
        const NodeProfile& p = m_.NODE_PROFILE;
        for (int n = 1; n <= nodes(); ++n) {
            m_.METHOD_RESULTS.METHOD_LIMITED_FRICTION(n, FHWA_METHOD) = p.FHWA_NODE_FRICTION(n);
            m_.METHOD_RESULTS.METHOD_LIMITED_FRICTION(n, USACE_METHOD) = p.NODE_UNIT_FRICTION(n);
            m_.METHOD_RESULTS.METHOD_LIMITED_FRICTION(n, LAMBDA_METHOD) = m_.SUBLAYER_TABLE.LAMBDA_NODE_FRICTION(n);
        }
        // Printed before pass 2, whose methods take over NODE_SIDE_RESISTANCE and
        // NODE_END_BEARING, the arrays that the USACE and lambda tables read.
        for (int method = FHWA_METHOD; method <= LAMBDA_METHOD; ++method) print_if_selected(method);
    }

    void pass_two() {
        // pass_head has run the three tip computations again, so their factors are applied again
        // here. kept_end_bearing relies on factored values, since load_transfer_selection divides
        // the factor out.
        post_processing_b();
        API_SKIN_FRICTION(m_);
        finish_pass_two_method(API_CODE, API_METHOD);
        // The table count in the plot header tests the same condition; if the two differed, the
        // header would announce the wrong number of tables.
        if (m_.INPUT_VALUES.ICPT == 1) {
            NGI_SKIN_FRICTION(m_);
            finish_pass_two_method(NGI_CODE, NGI_METHOD);
            ICP_SKIN_FRICTION(m_, s_.report);
            finish_pass_two_method(ICP_CODE, ICP_METHOD);
            FUGRO_SKIN_FRICTION(m_, s_.report);
            finish_pass_two_method(FUGRO_CODE, FUGRO_METHOD);
            UWA_SKIN_FRICTION(m_, s_.report);
            finish_pass_two_method(UWA_CODE, UWA_METHOD);
        }
        load_transfer_selection();
        LOAD_SETTLEMENT_REPORT(m_, s_.report, s_.plot);
        if (m_.JOB_DATA.VERIFICATION_COUNT > 0) TZ_VERIFICATION_REPORT(m_, s_.report, s_.plot);
    }

    // Completes one method after its skin friction: the table prints the shared node arrays, so it
    // must come after the factoring and before the next method starts.
    void finish_pass_two_method(int method_code, int method_number) {
        run_tip_resistance(m_, method_code);
        set_lengths_along_pile(m_);
        post_processing_c(method_number);
        print_if_selected(method_number);
    }

    // Multiplies a method's end bearing at every node by the factor on unit
    // bearing, for its table and capacity, and keeps the value from before the
    // factor for the load-transfer computation, whatever the factor.
    void apply_bearing_factor(NodeArray& end_bearing, int method_number) {
        for (int n = 1; n <= nodes(); ++n) {
            m_.METHOD_RESULTS.METHOD_UNFACTORED_END_BEARING(n, method_number) = end_bearing(n);
            end_bearing(n) *= bearing_factor(m_, n);
        }
    }

    // NODE_END_BEARING holds Revised Lambda's end bearing, whose pass ran
    // last, and NODE_SIDE_RESISTANCE the side resistance of USACE.
    void post_processing_b() {
        NodeProfile& p = m_.NODE_PROFILE;
        CapacityTables& c = m_.CAPACITY_TABLES;
        apply_bearing_factor(p.NODE_END_BEARING, LAMBDA_METHOD);
        apply_bearing_factor(p.USACE_NODE_END_BEARING, USACE_METHOD);
        apply_bearing_factor(p.FHWA_NODE_END_BEARING, FHWA_METHOD);
        for (int n = 1; n <= nodes(); ++n) {
            c.LAMBDA_CAPACITY(n) = p.LAMBDA_NODE_RESISTANCE(n) + p.NODE_END_BEARING(n);
            c.USACE_CAPACITY(n) = p.NODE_SIDE_RESISTANCE(n) + p.USACE_NODE_END_BEARING(n);
            c.FHWA_CAPACITY(n) = p.FHWA_NODE_RESISTANCE(n) + p.FHWA_NODE_END_BEARING(n);
        }
    }

    void post_processing_c(int method_number) {
        NodeProfile& p = m_.NODE_PROFILE;
        apply_bearing_factor(p.NODE_END_BEARING, method_number);
        for (int n = 1; n <= nodes(); ++n) {
            m_.CAPACITY_TABLES.METHOD_CAPACITY(n) = p.NODE_SIDE_RESISTANCE(n) + p.NODE_END_BEARING(n);
            m_.METHOD_RESULTS.METHOD_LIMITED_FRICTION(n, method_number) = p.NODE_LIMITED_FRICTION(n);
        }
    }

    // Copies the results of the load-transfer method into the node profile;
    // the end bearing handed on is the one from before the factor.
    void load_transfer_selection() {
        const int k = m_.PILE_OPTIONS.LOAD_TRANSFER_METHOD;
        if (k < 1 || k > METHOD_COUNT) return;
        NodeProfile& p = m_.NODE_PROFILE;
        const MethodResults& kept = m_.METHOD_RESULTS;
        for (int n = 1; n <= nodes(); ++n) {
            p.NODE_SIDE_RESISTANCE(n) = kept.METHOD_SIDE_RESISTANCE(n, k);
            p.NODE_END_BEARING(n) = kept.METHOD_UNFACTORED_END_BEARING(n, k);
            p.NODE_LIMITED_FRICTION(n) = kept.METHOD_LIMITED_FRICTION(n, k);
        }
    }

    void print_if_selected(int method_number) {
        if (m_.METHOD_CONTROL.METHOD_FLAGS(method_number) == 1)
            WRITE_CAPACITY_TABLE(m_, method_number, s_.report, s_.plot);
    }

    RunSession& s_;
    AnalysisModel& m_;
    bool user_method_done_ = false;
};

void write_stop_message(RunSession& session, const AnalysisStop& stop) {
    const StopChannel channel = stop.channel();
    if (channel == StopChannel::Console || channel == StopChannel::ConsoleAndReport)
        WRITE_LAYOUT(session.platform.console, "(A)", {stop.what()});
    // A stop can come before the report file has been opened, and then there is nothing to write
    // to.
    if ((channel == StopChannel::Report || channel == StopChannel::ConsoleAndReport) && session.report.is_open())
        WRITE_LAYOUT(session.report, "(A)", {stop.what()});
}

void run_steps(RunSession& session) {
    AnalysisModel& m = session.model;
    // Both values are set ahead of the input steps, so that anything those steps store in these
    // fields stands.
    m.METHOD_CONTROL.WATER_TABLE_DEPTH = 99999.0;
    m.PILE_OPTIONS.TENSION_FACTOR = 1.0;
    START_REPORT(session);
    READ_INPUT_FILES(session);
    WRITE_INPUT_ECHO(m, session.report);
    REGULARISE_SOIL_DEPTHS(m, session.platform.console, session.report);
    AnalysisPasses(session).run();
}

}  // namespace

void AXIAL_ANALYSIS_RUN(AnalysisModel& m, const Platform& platform, int& result) {
    RESET_ANALYSIS_MODEL(m);
    RunSession session{m, platform, {}, {}};
    // A stage that stops writes its message and sets the result to 1. The
    // files are closed after the analysis and after a stop alike: a report or
    // plot file that did not take every record (a full disk) fails the call
    // with a message of its own, after the message of a stop.
    const auto stopping = [&](auto stage) {
        try {
            stage();
        } catch (const AnalysisStop& stop) {
            write_stop_message(session, stop);
            result = 1;
        } catch (const CapacityExceeded& overflow) {
            write_stop_message(session, AnalysisStop(overflow.what(), StopChannel::ConsoleAndReport));
            result = 1;
        }
    };
    stopping([&] { run_steps(session); });
    stopping([&] { CLOSE_OUTPUT_FILES(session); });
}

}  // namespace quvar
