/*
 * Fills the declaration header from the RTOLV, RESPO and DECPF/DECPJ lines into two
 * INCLUI_ATU_TOLV calls. One call runs on the pass's transaction, the other on a separate
 * read-write transaction on the index connection. Texto and Inteiro write each column into
 * whichever of the two calls has that input. Grava always runs the declaration call. The index
 * call runs only until one double commit through ConfirmacaoDupla succeeds. Any failure rolls back
 * the index transaction and is rethrown, and once the index is kept, stores commit with
 * ConfirmaRetendo.
 */
#include "validador/TRegistroTolv.h"

#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "validador/TArquivoDados.h"
#include "validador/TDataAccess.h"
#include "validador/TLinhaI.h"
#include "validador/ValoresImportacao.h"

using enum TTipoRegistro;
using enum LinhaTolvs::Coluna;

namespace {

// True only for a single S or s, so "SS" or an empty item gives false.
bool EhS(QStringView valor) { return valor.size() == 1 && valor[0].toUpper() == u'S'; }

// The nature code written for a person declarant, where a company's is read from the line.
constexpr int kNaturezaPessoaFisica = 9;

}  // namespace

TRegistroTolv::TRegistroTolv(TDataAccess& banco, TArquivoDados& dados)
    : TRegistroTransferObject(banco, dados),
      m_transacaoIndice(bd::OpcoesTransacao::leituraEscrita()) {
  m_transacaoIndice.defineConexao(TColecao::GetBancoIndice());
  m_proc1 = Prepara("INCLUI_ATU_TOLV");
  // Built directly on m_transacaoIndice rather than through Prepara, so that it runs on the
  // index's own transaction.
  m_proc2 = std::make_unique<bd::Procedimento>(m_transacaoIndice, QStringLiteral("INCLUI_ATU_TOLV"));
  m_proc2->prepara();
  for (int c = 0; c < LinhaTolvs::kColunas; ++c) {
    const QString nome = LinhaTolvs::Nome(Campo(c));
    // procuraEntrada gives 0 when a call lacks the input, and Texto and Inteiro then skip that
    // side.
    m_posicaoDeclaracao[size_t(c)] = m_proc1->procuraEntrada(nome);
    m_posicaoIndice[size_t(c)] = m_proc2->procuraEntrada(nome);
    // An input of the store that neither call has is a template that does not match the program.
    const bool entrada = LinhaTolvs::Descreve(Campo(c)).entradas & (LinhaTolvs::kGravaIndice | LinhaTolvs::kGravaDeclaracao);
    if (entrada && m_posicaoDeclaracao[size_t(c)] == 0 && m_posicaoIndice[size_t(c)] == 0) m_proc1->posicaoEntrada(nome);
  }
  // What no line fills, both rows keep as it comes: no generation date, no event date, no
  // establishment, and (a person's) no partnership mark.
  for (bd::Procedimento* p : {m_proc1.get(), m_proc2.get()})
    for (const auto& [nome, valor] : {std::pair{"DATA_GERA", bd::Dado(ValoresImportacao::kSemData)},
                                      std::pair{"DATA_EVENTO", bd::Dado(ValoresImportacao::kSemData)},
                                      std::pair{"NR_EST_RESP", bd::Dado(u"")}, std::pair{"SCP", bd::Dado(u"")}})
      if (const int i = p->procuraEntrada(QString::fromLatin1(nome)); i > 0) Inicial(*p, i, valor);
  SetTiposRegistro(TiposDe({RTOLV, RESPO, DECPF, DECPJ}));
  ReiniciaParametros();
}

TRegistroTolv::~TRegistroTolv() = default;

void TRegistroTolv::Texto(Campo campo, QStringView texto) {
  if (const int d = m_posicaoDeclaracao[size_t(campo)]; d > 0) m_proc1->defineTexto(d, texto);
  if (const int i = m_posicaoIndice[size_t(campo)]; i > 0) m_proc2->defineTexto(i, texto);
}

void TRegistroTolv::Inteiro(Campo campo, int64_t valor) {
  if (const int d = m_posicaoDeclaracao[size_t(campo)]; d > 0) m_proc1->defineInteiro(d, valor);
  if (const int i = m_posicaoIndice[size_t(campo)]; i > 0) m_proc2->defineInteiro(i, valor);
}

void TRegistroTolv::SimNao(Campo campo, bool sim) { Texto(campo, sim ? u"S" : u"N"); }

void TRegistroTolv::UmZero(Campo campo, bool um) { Inteiro(campo, um ? 1 : 0); }

void TRegistroTolv::Preenche(const TLinhaI& linha) {
  const TArquivoDados& d = m_dados;
  switch (linha.GetTipo()) {
    case RTOLV:
      ReiniciaParametros();
      // The run's calendar year, not the line's: the pre-analysis may have chosen another.
      Texto(kAnRetenca, d.AnoCalendario);
      // S or s in item 3 stores R, and anything else stores O.
      Texto(kInRetific, EhS(linha.Item(3)) ? u"R" : u"O");
      Texto(kNrRecibo, linha.Item(4));
      Inteiro(kInTipo, 0);
      // TOLV_DK goes null on the index call. Grava fills it only when the declaration already
      // exists and the index holds its row.
      m_proc2->defineNulo(m_posicaoIndice[kTolvDk]);
      // Items stored after this line carry source key 1, which TRegistroTolvItem handles as the
      // declaration itself rather than as a TAnexoFC.
      m_banco.FonteDK = 1;
      break;
    case RESPO:
      Texto(kRespPf, ValoresImportacao::Base(linha.Item(1), true));
      Texto(kNmResp, linha.Item(2).trimmed());
      Texto(kEdDdd, linha.Item(3));
      Texto(kEdTelefone, linha.Item(4));
      Texto(kEdRamal, linha.Item(5));
      Texto(kEdFax, linha.Item(6));
      Texto(kEdEmail, linha.Item(7));
      Inteiro(kNrDisquetes, 0);
      Inteiro(kNrEstabes, 0);
      Texto(kInLucDiv, u"N");
      Texto(kInPagTitMic, u"N");
      break;
    case DECPF:
      PreencheDeclarante(linha, true);
      break;
    case DECPJ:
      PreencheDeclarante(linha, false);
      break;
    default:
      break;
  }
}

void TRegistroTolv::PreencheDeclarante(const TLinhaI& linha, bool pessoa) {
  const TArquivoDados& d = m_dados;
  Texto(kInPfPj, pessoa ? u"1" : u"2");
  Texto(kNrPfPj, ValoresImportacao::Base(linha.Item(1), pessoa));
  Texto(kNmNmEmpr, linha.Item(2).trimmed());
  SimNao(kInRemessa, d.IndExterior);
  UmZero(kInPlanoSaude, d.IndPlanoSaude);
  // The nature code again, as data entry keeps it: loading takes the nature from it.
  const int natureza = pessoa ? kNaturezaPessoaFisica : linha.Item(3).toInt();
  Inteiro(kInNatureza, natureza);
  Inteiro(kInGeracao, natureza);
  if (pessoa) {
    if (d.SituacaoEspecial) {
      // For a person the event date comes from item 7, and only when present. Otherwise the
      // initial no-date value stays.
      if (!linha.Item(7).isEmpty()) {
        const QDate data = ValoresImportacao::Data(linha.Item(7));
        // Set position by position on each call, because neither Texto nor Inteiro takes a date.
        for (auto [proc, pos] : {std::pair{m_proc1.get(), m_posicaoDeclaracao[kDataEvento]},
                                 std::pair{m_proc2.get(), m_posicaoIndice[kDataEvento]}})
          if (pos > 0) proc->defineData(pos, data);
      }
      Texto(kInEncerra, u"1");
      // An empty event kind is sent as 0.
      Inteiro(kTipoEvento, linha.Item(8).isEmpty() ? 0 : linha.Item(8).toInt());
    } else {
      Texto(kInEncerra, u"0");
    }
    UmZero(kInServicoNotarial, d.IndServicosNotariais);
    Texto(kRespNoCnpj, u"");
    Texto(kInOstensivo, u"N");
    Inteiro(kInAdvogado, 0);
    Inteiro(kInAdmFc, 0);
    Inteiro(kInCopa, 0);
  } else {
    Texto(kRespNoCnpj, ValoresImportacao::Base(linha.Item(4), true));
    SimNao(kInOstensivo, d.IndSocioOstensivo);
    UmZero(kInAdvogado, d.IndProcesso);
    UmZero(kInAdmFc, d.IndFundo);
    UmZero(kInCopa, d.IndCopa);
    if (d.SituacaoEspecial) {
      // A company's event date is the run's DataEvento, not a value from the line.
      for (auto [proc, pos] : {std::pair{m_proc1.get(), m_posicaoDeclaracao[kDataEvento]},
                               std::pair{m_proc2.get(), m_posicaoIndice[kDataEvento]}})
        if (pos > 0) proc->defineData(pos, d.DataEvento);
      Texto(kInEncerra, u"1");
    } else {
      Texto(kInEncerra, u"0");
    }
    Inteiro(kInServicoNotarial, 0);
    Inteiro(kTipoEvento, 0);
    // SCP gets V or F only for a company. A person keeps the initial empty value set in the
    // constructor.
    Texto(kScp, d.IndSocioOstensivo ? u"V" : u"F");
  }
  Texto(kArquivo, d.ArquivoBanco);
}

void TRegistroTolv::Grava() {
  try {
    // Only while the index is pending, and only for a declaration that already exists, is the
    // index row's key looked up, so the index call carries that TOLV_DK.
    if (m_pendenteIndice && m_dados.DeclaracaoExiste) {
      bd::Consulta chave(m_transacaoIndice, QStringLiteral("SELECT TOLV_DK from TOLVS WHERE IN_PF_PJ = :IN_PF_PJ\n"
                                                           "AND NR_PF_PJ = :NR_PF_PJ\n"
                                                           "AND AN_RETENCA = :AN_RETENCA"));
      for (Campo c : {kInPfPj, kNrPfPj, kAnRetenca})
        chave.param(LinhaTolvs::Nome(c), m_proc2->valorParametro(m_posicaoIndice[size_t(c)]).comoTexto());
      chave.abre();
      // When no row matches, TOLV_DK stays null.
      if (!chave.eof()) m_proc2->defineInteiro(m_posicaoIndice[kTolvDk], chave.campo(1).inteiro());
      chave.fecha();
    }
    m_proc1->executa();
    // After the first double commit succeeds, later stores touch only the declaration's database.
    if (!m_pendenteIndice) {
      m_banco.ConfirmaRetendo();
      return;
    }
    m_proc2->executa();
    // Both or neither.
    bd::Conexao* declaracao = TColecao::GetBancoDeclaracao();
    // Checked before any commit: without an open declaration connection tied to the pass's
    // transaction, the throw reaches the catch, which rolls back the index.
    if (!declaracao || !m_banco.Transacao().vinculadaA(*declaracao))
      throw bd::ErroBanco(QStringLiteral("O banco de dados da declaração não está aberto."));
    const ConfirmacaoDupla::Resultado r =
        ConfirmacaoDupla::Confirma(m_banco.Transacao(), *declaracao, *TColecao::GetBancoIndice(), m_transacaoIndice);
    // Nothing was kept, and m_pendenteIndice stays true, so a later Grava would run the index call
    // again.
    if (!r.guardado()) throw bd::ErroBanco(r.mensagem);
    // Cleared before the Conclusao throw below, because by that point both sides are kept.
    m_pendenteIndice = false;
    m_dados.CabecalhoGravado = true;
    // A commit of the pass like the others: what it keeps counts from now.
    if (m_banco.AoConfirmar) m_banco.AoConfirmar();
    // Kept, but the declaration's database is let go until it is attached again: the pass cannot go on.
    if (r.falha == ConfirmacaoDupla::Falha::Conclusao)
      throw bd::ErroBanco(QStringLiteral("O cabeçalho da declaração foi gravado, mas não pôde ser concluído agora no banco "
                                         "de dados da declaração: será concluído quando a declaração for aberta "
                                         "novamente. Mensagem retornada: ") +
                          r.mensagem);
  } catch (...) {
    try {
      // Rolled back only while the transaction is active.
      if (m_transacaoIndice.ativa()) m_transacaoIndice.rollback();
    } catch (const bd::ErroBanco&) {
      // The failure that brought us here is the one the caller hears of.
    }
    // Rethrows the original exception, not any rollback error.
    throw;
  }
}
