// The payments-abroad page keying a large declaration: 10,000 beneficiaries with two payment
// lines each, entered through the page's own logic (the duplicate check, the save of the
// beneficiary, each line's checks and save, the totals after each line), every row committed as
// the page commits it. Prints the time per beneficiary over the first and the last thousand,
// beside the bare engine running the same statements on another copy of the template.

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <vector>

#include "ApiDireta.h"
#include "Bancada.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Dado.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/sistema/Pastas.h"
#include "secoes/TEdicaoRemessa.h"
#include "secoes/TTabelaEditavel.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/InicioProcesso.h"

using namespace Firebird;

namespace {

// Beneficiaries keyed per run. The first timed block covers i from 0 to 999 and the last from 9000
// to 9999, so the two blocks stay apart while this is at least twice kBloco.
constexpr int kBeneficiarios = 10000;
constexpr int kLinhas = 2;
// The size of both timed blocks; each block's elapsed milliseconds are divided by it to give
// milliseconds per beneficiary.
constexpr int kBloco = 1000;

// The declaration file, copied from the template in main and opened by name through Abridor.
const QString kBanco = QStringLiteral("TOLV2014114447770001612013.FDB");

// Derives from TColecao only to call AbrirBancoDeclaracao on it; AbreConsulta is overridden to do
// nothing.
struct Abridor : TColecao {
  void AbreConsulta(bd::Consulta&) override {}
};

// Milliseconds per beneficiary over the first and the last block.
struct Tempos {
  double inicio = 0;
  double fim = 0;
};

// Beneficiary i: three persons for each company, in Paraguay.
bool Empresa(int i) { return i % 4 == 3; }

// Drives TEdicaoRemessa the way the page does. Inicializa binds it to the declaration, Remessas()
// holds the beneficiary being keyed, and Valores() holds its payment lines, which are tied to it
// through the key read after the save.
Tempos PelaPagina(TTolv& tolv) {
  TEdicaoRemessa edicao;
  edicao.Inicializa(&tolv);
  TTabelaEditavel& r = edicao.Remessas();
  TTabelaEditavel& v = edicao.Valores();
  Tempos t;
  QElapsedTimer relogio;
  relogio.start();
  for (int i = 0; i < kBeneficiarios; ++i) {
    // At i = 9000 the clock starts again, so the reading after the loop covers only the last
    // kBloco beneficiaries.
    if (i == kBeneficiarios - kBloco) relogio.restart();
    // The same kind string goes to the field, the duplicate look-up and VerificaValor, so all
    // three agree.
    const QString tipo = Empresa(i) ? QStringLiteral("1") : QStringLiteral("2");
    const QString nif = QStringLiteral("NIF%1").arg(i);
    r.Acrescenta();
    r.DefineValor(QStringLiteral("TREM_IN_TIPO_BENEFICIARIO"), tipo);
    r.DefineValor(QStringLiteral("TREM_CD_PAIS"), 586);
    r.DefineValor(QStringLiteral("TREM_NIF"), nif);
    // Only companies carry a relationship code; persons get an empty string.
    r.DefineValor(QStringLiteral("TREM_CD_REL_FONTE_BENEFICIARIO"), Empresa(i) ? QStringLiteral("500") : QString());
    r.DefineValor(QStringLiteral("TREM_IN_PF_PJ"), QStringLiteral("0"));
    r.DefineValor(QStringLiteral("TREM_NOME"), QStringLiteral("Juan Benitez Ortiz"));
    r.DefineValor(QStringLiteral("TREM_LOGRADOURO"), QStringLiteral("Avenida Mariscal Lopez"));
    r.DefineValor(QStringLiteral("TREM_CIDADE"), QStringLiteral("Asuncion"));
    // The page looks for the same NIF, country and kind before it saves.
    if (edicao.ChaveComMesmoNif(nif, 586, tipo) != 0) std::fprintf(stderr, "duplicate %d\n", i);
    // Saving, then Confirma, commits each beneficiary before its lines are keyed, as the page
    // does.
    r.Grava();
    edicao.Confirma();
    edicao.SegueRemessa();
    // The key is read only after the save and commit, so it is the stored row's key; it becomes
    // TREM_ID on each line and the argument of TotaisValores.
    const int chave = r.Chave();
    for (int k = 0; k < kLinhas; ++k) {
      v.Acrescenta();
      // The lines fall on the 10th and 11th of May, one day apart for k = 0 and 1.
      v.DefineValor(QStringLiteral("TVRE_DATA"), QDate(2013, 5, 10 + k));
      v.DefineValor(QStringLiteral("TVRE_CD_RETENCAO"), QStringLiteral("0473"));
      v.DefineValor(QStringLiteral("TVRE_CD_TIPO_RENDIMENTO"), 110);
      v.DefineValor(QStringLiteral("TVRE_CD_FORMA_TRIBUTACAO"), k == 0 ? 10 : 40);
      // The amount is given in ten-thousandths: i = 0 gives 10005600 (1000.56), and i = 499 gives
      // 14995600 (1499.56). The pattern repeats every 500 beneficiaries.
      v.DefineValor(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO"), bd::DezMilesimos{(1000 + i % 500) * 10000 + 5600});
      // Only the first line carries withholding: 1502500 ten-thousandths, which is 150.25.
      v.DefineValor(QStringLiteral("TVRE_VL_IRRF"), bd::DezMilesimos{k == 0 ? 1502500 : 0});
      if (edicao.VerificaValor(tipo)) std::fprintf(stderr, "line refused %d\n", i);
      v.DefineValor(QStringLiteral("TREM_ID"), chave);
      v.Grava();
      edicao.Confirma();
      // The totals are recomputed after every line, not once per beneficiary.
      edicao.TotaisValores(chave);
    }
    // At the end of the first block (i = 999), nanoseconds are divided by 1e6 to get milliseconds,
    // then by kBloco to get the figure per beneficiary.
    if (i == kBloco - 1) t.inicio = relogio.nsecsElapsed() / 1e6 / kBloco;
  }
  // Measured from the restart at i = 9000, so this is the last block's time per beneficiary.
  t.fim = relogio.nsecsElapsed() / 1e6 / kBloco;
  return t;
}

// The same statements straight on the engine: the duplicate look-up, the insert of the
// beneficiary and of each line, a commit after each, the sums.
Tempos Direto(const QString& arquivo) {
  // ApiDireta supplies the attachment, the running transaction, the throwing status wrapper and
  // the util interface used below.
  ApiDireta api(arquivo);
  ThrowStatusWrapper& st = api.st;
  // Every transaction after a commit starts with these parameters: read committed with record
  // versions, no waiting on locks.
  const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
  // Each statement is prepared once, in dialect 3, with its metadata fetched up front.
  const auto prepara = [&](const char* sql) {
    return api.att->prepare(&st, api.tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
  };
  IStatement* mesmoNif = prepara(
      "SELECT FIRST 1 TREM_ID FROM TB_REMESSA WHERE TREM_NIF = ? AND TREM_CD_PAIS = ? AND "
      "TREM_IN_TIPO_BENEFICIARIO = ? ORDER BY TREM_ID");
  // Both dispensation flags are fixed to 'N', and RETURNING hands back the new TREM_ID in the
  // output message.
  IStatement* beneficiario = prepara(
      "INSERT INTO TB_REMESSA (TREM_IN_TIPO_BENEFICIARIO, TREM_CD_PAIS, TREM_NIF, TREM_CD_REL_FONTE_BENEFICIARIO, "
      "TREM_IN_PF_PJ, TREM_NOME, TREM_LOGRADOURO, TREM_CIDADE, TREM_IN_BENEF_DISPENSA_NIF, TREM_IN_PAIS_DISPENSA_NIF) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'N', 'N') RETURNING TREM_ID");
  IStatement* linha = prepara(
      "INSERT INTO TB_VALOR_REMESSA (TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_TIPO_RENDIMENTO, "
      "TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (?, ?, ?, ?, ?, ?, ?)");
  IStatement* soma = prepara(
      "SELECT SUM(TVRE_VL_RENDIMENTO_PAGO), SUM(TVRE_VL_IRRF) FROM TB_VALOR_REMESSA WHERE TREM_ID = ?");
  // Every metadata object is collected here so that all of them can be released together after the
  // timing.
  std::vector<IMessageMetadata*> metas;
  const auto entrada = [&](IStatement* s) {
    metas.push_back(s->getInputMetadata(&st));
    return metas.back();
  };
  const auto saida = [&](IStatement* s) {
    metas.push_back(s->getOutputMetadata(&st));
    return metas.back();
  };
  IMessageMetadata* inNif = entrada(mesmoNif);
  IMessageMetadata* outNif = saida(mesmoNif);
  IMessageMetadata* inB = entrada(beneficiario);
  IMessageMetadata* outB = saida(beneficiario);
  IMessageMetadata* inL = entrada(linha);
  IMessageMetadata* inS = entrada(soma);
  IMessageMetadata* outS = saida(soma);
  MensagemDireta mNif(api, inNif);
  MensagemDireta mB(api, inB);
  MensagemDireta mL(api, inL);
  MensagemDireta mS(api, inS);
  // Output buffers are sized from each message length. Only bufB is read afterwards; the others
  // just receive rows.
  std::vector<unsigned char> bufNif(outNif->getMessageLength(&st));
  std::vector<unsigned char> bufB(outB->getMessageLength(&st));
  std::vector<unsigned char> bufS(outS->getMessageLength(&st));
  // The offset of the returned TREM_ID, the only output column of the insert.
  const unsigned offChave = outB->getOffset(&st, 0);
  // Commits, then replaces api.tra. Later executions pass api.tra by reference, so they always use
  // the new transaction.
  const auto confirma = [&] {
    api.tra->commit(&st);
    api.tra = api.att->startTransaction(&st, sizeof tpb, tpb);
  };
  Tempos t;
  QElapsedTimer relogio;
  relogio.start();
  for (int i = 0; i < kBeneficiarios; ++i) {
    // The same block timing as the page path, so the two figures compare block for block.
    if (i == kBeneficiarios - kBloco) relogio.restart();
    const QByteArray tipo = Empresa(i) ? "1" : "2";
    const QByteArray nif = QStringLiteral("NIF%1").arg(i).toUtf8();
    mNif.texto(0, nif);
    mNif.valor(1, int16_t(586));
    mNif.texto(2, tipo);
    IResultSet* cursor = mesmoNif->openCursor(&st, api.tra, inNif, mNif.dados(), outNif, 0);
    // A fetched row means that NIF, country and kind are already stored.
    if (cursor->fetchNext(&st, bufNif.data()) == IStatus::RESULT_OK) std::fprintf(stderr, "duplicate %d\n", i);
    cursor->close(&st);
    mB.texto(0, tipo);
    mB.valor(1, int16_t(586));
    mB.texto(2, nif);
    mB.texto(3, Empresa(i) ? QByteArray("500") : QByteArray());
    mB.texto(4, "0");
    mB.texto(5, "Juan Benitez Ortiz");
    mB.texto(6, "Avenida Mariscal Lopez");
    mB.texto(7, "Asuncion");
    beneficiario->execute(&st, api.tra, inB, mB.dados(), outB, bufB.data());
    int32_t chave;
    // The four key bytes are copied out of the buffer instead of read through a cast pointer.
    std::memcpy(&chave, &bufB[offChave], 4);
    // The beneficiary is committed before its lines, matching the page's Confirma after saving.
    confirma();
    for (int k = 0; k < kLinhas; ++k) {
      mL.valor(0, chave);
      mL.valor(1, api.util->encodeDate(2013, 5, unsigned(10 + k)));
      mL.texto(2, "0473");
      mL.valor(3, int32_t(110));
      mL.valor(4, int32_t(k == 0 ? 10 : 40));
      mL.valor(5, int64_t((1000 + i % 500) * 10000 + 5600));
      mL.valor(6, int64_t(k == 0 ? 1502500 : 0));
      linha->execute(&st, api.tra, inL, mL.dados(), nullptr, nullptr);
      // Each line is committed before its sums are read. The sum query stands in for the page's
      // totals, and its result is fetched and discarded.
      confirma();
      mS.valor(0, chave);
      IResultSet* somas = soma->openCursor(&st, api.tra, inS, mS.dados(), outS, 0);
      somas->fetchNext(&st, bufS.data());
      somas->close(&st);
    }
    if (i == kBloco - 1) t.inicio = relogio.nsecsElapsed() / 1e6 / kBloco;
  }
  t.fim = relogio.nsecsElapsed() / 1e6 / kBloco;
  // Release and free happen after the last reading, so they are not timed.
  for (IMessageMetadata* m : metas) m->release();
  for (IStatement* s : {mesmoNif, beneficiario, linha, soma}) s->free(&st);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  QCoreApplication app(argc, argv);
  // Every file made below lives under this folder, which the QTemporaryDir removes when it is
  // destroyed.
  QTemporaryDir pasta;
  QDir().mkpath(pasta.path() + QStringLiteral("/DADOS"));
  const QString dados = pasta.path() + QStringLiteral("/DADOS/");
  // The results of these two copies are not checked, unlike the template copies below.
  for (const char* nome : {"Tolv.FDB", "TOLV2014PD.FDB"})
    QFile::copy(CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS "/") + QString::fromLatin1(nome), dados + QString::fromLatin1(nome));
  const QString direto = dados + QStringLiteral("DIRETO.FDB");
  // Two separate copies of the template: one for the page path and one for the bare engine, so
  // neither run sees the other's rows.
  for (const QString& copia : {dados + kBanco, direto}) {
    if (!QFile::copy(dados + QStringLiteral("TOLV2014PD.FDB"), copia)) {
      std::fprintf(stderr, "template not copied\n");
      return 1;
    }
    // Owner read and write are set on each copy so the engine can write to it.
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
  }
  // The program folder is pointed at the temporary folder whose DADOS subfolder holds the copies.
  Pastas::definePrograma(pasta.path());
  try {
    // Both copies alike, with the user's forced writes, which opening the declaration would put back.
    bancada::DefineEscritaForcada({dados + kBanco, direto});
    Abridor().AbrirBancoDeclaracao(kBanco, false);
    TTolv tolv;
    tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
    tolv.SetAnoCalendario(QStringLiteral("2013"));
    tolv.SetCodigoNatureza(0);

    const Tempos pagina = PelaPagina(tolv);
    // The connections the page path opened are closed before the bare run is timed.
    TColecao::FechaConexoes();
    const Tempos bare = Direto(direto);
    std::printf("key %d beneficiaries with %d lines each, every row committed (ms per beneficiary):\n",
                kBeneficiarios, kLinhas);
    std::printf("  page's logic: first %d %.3f, last %d %.3f (last/first %.2f)\n", kBloco, pagina.inicio, kBloco,
                pagina.fim, pagina.fim / pagina.inicio);
    std::printf("  bare engine:  first %d %.3f, last %d %.3f (last/first %.2f)\n", kBloco, bare.inicio, kBloco,
                bare.fim, bare.fim / bare.inicio);
    std::printf("  ratio page/bare: first %.2f, last %.2f\n", pagina.inicio / bare.inicio, pagina.fim / bare.fim);
    // Reports the write mode of both files, so it can be checked against the forced writes set
    // earlier.
    std::printf("  %s\n", qPrintable(bancada::ModoEscrita({dados + kBanco, direto})));
  } catch (const bd::ErroBanco& e) {
    std::fprintf(stderr, "failure: %s\n", e.what());
    return 1;
  } catch (const FbException& e) {
    // Firebird's status is formatted into text; a longer message is cut to the buffer's size.
    char texto[1024];
    fb_get_master_interface()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
    std::fprintf(stderr, "failure: %s\n", texto);
    return 1;
  }
  return 0;
}
