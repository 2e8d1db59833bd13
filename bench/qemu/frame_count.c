// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

/* A qemu user-mode plugin that counts the guest instructions an ARM program runs between entries of one
 * of its functions (TQVGame::runFrame for the game's frames), on the thread that calls it, and the whole
 * run's instructions of every thread.
 *
 *   qemu-arm -plugin ./libzephrel-frame-count.so,symbol=NAME,out=FILE PROGRAM ...
 *
 * FILE gets one line per interval between two entries ("instructions"), then one "thread N TOTAL" line per
 * guest thread. Blocks are counted whole when they start, as qemu's own instruction counter does.
 *
 * qemu's plugin interface is a plain C interface; its declarations are written out below (the plugin
 * header is not packaged by Debian), for the interface version of Debian 12's qemu (7.2). */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef uint64_t qemu_plugin_id_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_CB_R_REGS, QEMU_PLUGIN_CB_RW_REGS };
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb* tb);
typedef void (*qemu_plugin_vcpu_udata_cb_t)(unsigned int vcpu_index, void* userdata);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void* userdata);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb* tb, qemu_plugin_vcpu_udata_cb_t cb,
                                          enum qemu_plugin_cb_flags flags, void* userdata);
void qemu_plugin_register_vcpu_insn_exec_cb(struct qemu_plugin_insn* insn, qemu_plugin_vcpu_udata_cb_t cb,
                                            enum qemu_plugin_cb_flags flags, void* userdata);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void* userdata);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
struct qemu_plugin_insn* qemu_plugin_tb_get_insn(const struct qemu_plugin_tb* tb, size_t idx);
uint64_t qemu_plugin_insn_vaddr(const struct qemu_plugin_insn* insn);
const char* qemu_plugin_insn_symbol(const struct qemu_plugin_insn* insn);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

enum { kThreads = 256 };
static uint64_t counts[kThreads];  /* each slot is written by its own thread only */
static uint64_t atEntry[kThreads]; /* the thread's count at the function's last entry */
static int entered[kThreads];
static char* symbol;
static uint64_t entry;
static int entryKnown;
static FILE* out;

static void onBlock(unsigned int vcpu, void* instructions) {
    if (vcpu < kThreads) counts[vcpu] += (uint64_t)(uintptr_t)instructions;
}

static void onEntry(unsigned int vcpu, void* unused) {
    (void)unused;
    if (vcpu >= kThreads) return;
    /* The block holding the entry was counted whole already; the interval starts with it. */
    if (entered[vcpu]) fprintf(out, "%llu\n", (unsigned long long)(counts[vcpu] - atEntry[vcpu]));
    entered[vcpu] = 1;
    atEntry[vcpu] = counts[vcpu];
}

static void onTranslate(qemu_plugin_id_t id, struct qemu_plugin_tb* tb) {
    (void)id;
    const size_t n = qemu_plugin_tb_n_insns(tb);
    qemu_plugin_register_vcpu_tb_exec_cb(tb, onBlock, QEMU_PLUGIN_CB_NO_REGS, (void*)(uintptr_t)n);
    for (size_t i = 0; i < n; i++) {
        struct qemu_plugin_insn* insn = qemu_plugin_tb_get_insn(tb, i);
        const uint64_t at = qemu_plugin_insn_vaddr(insn);
        /* Code is translated when it first runs, and a function first runs from its start: the first
         * instruction seen inside the symbol is its entry. */
        if (!entryKnown) {
            const char* name = qemu_plugin_insn_symbol(insn);
            if (name != NULL && strcmp(name, symbol) == 0) {
                entry = at;
                entryKnown = 1;
            }
        }
        if (entryKnown && at == entry)
            qemu_plugin_register_vcpu_insn_exec_cb(insn, onEntry, QEMU_PLUGIN_CB_NO_REGS, NULL);
    }
}

static void onExit(qemu_plugin_id_t id, void* unused) {
    (void)id;
    (void)unused;
    for (int t = 0; t < kThreads; t++)
        if (counts[t] != 0) fprintf(out, "thread %d %llu\n", t, (unsigned long long)counts[t]);
    if (!entryKnown) fprintf(out, "no-entry %s\n", symbol);
    fclose(out);
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id, const void* info,
                                                               int argc, char** argv) {
    (void)info;
    const char* path = NULL;
    for (int i = 0; i < argc; i++) {
        if (strncmp(argv[i], "symbol=", 7) == 0) symbol = strdup(argv[i] + 7);
        if (strncmp(argv[i], "out=", 4) == 0) path = argv[i] + 4;
    }
    if (symbol == NULL || path == NULL || (out = fopen(path, "w")) == NULL) {
        fprintf(stderr, "frame_count: needs symbol=NAME,out=FILE (a writable file)\n");
        return -1;
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, onTranslate);
    qemu_plugin_register_atexit_cb(id, onExit, NULL);
    return 0;
}
