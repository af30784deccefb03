#pragma once

// An attachment and a transaction straight on the engine's OO API, without the database layer,
// for the benchmarks that compare the layer with a bare call.

#include <firebird/Interface.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "nucleo/colecoes/ColunasMeses.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/TextoSql.h"

// ", <series>_JAN, ..., <series>_13": a series' monthly columns for a bare statement's column list.
inline QByteArray ColunasSerie(const char* serie) {
  QByteArray r;
  for (const char* m : kSufixosMeses) r += QByteArray(", ") + serie + '_' + m;
  return r;
}

struct ApiDireta {
  Firebird::IMaster* mestre = Firebird::fb_get_master_interface();
  Firebird::IStatus* status = mestre->getStatus();
  Firebird::ThrowStatusWrapper st{status};
  Firebird::IUtil* util = mestre->getUtilInterface();
  Firebird::IAttachment* att = nullptr;
  Firebird::ITransaction* tra = nullptr;

  // Connects as the program does and starts a read-committed transaction.
  explicit ApiDireta(const QString& arquivo) {
    Firebird::IXpbBuilder* dpb = util->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "sysdba");
    dpb->insertString(&st, isc_dpb_password, "quintapel");
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    const QByteArray nome = QFile::encodeName(arquivo);
    att = mestre->getDispatcher()->attachDatabase(&st, nome.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                 isc_tpb_nowait};
    tra = att->startTransaction(&st, sizeof tpb, tpb);
  }
  // Commits and starts the next transaction, as a batch does between its commits.
  void confirma() {
    tra->commit(&st);
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                 isc_tpb_nowait};
    tra = att->startTransaction(&st, sizeof tpb, tpb);
  }
  // Commits what is still open and detaches.
  ~ApiDireta() {
    if (tra) tra->commit(&st);
    att->detach(&st);
    status->dispose();
  }
  ApiDireta(const ApiDireta&) = delete;
  ApiDireta& operator=(const ApiDireta&) = delete;
};

// The input message of a prepared statement, written field by field: every input not null.
class MensagemDireta {
 public:
  MensagemDireta(ApiDireta& api, Firebird::IMessageMetadata* meta)
      : m_buffer(meta->getMessageLength(&api.st)) {
    const unsigned n = meta->getCount(&api.st);
    for (unsigned i = 0; i < n; ++i) {
      m_offsets.push_back(meta->getOffset(&api.st, i));
      m_nulos.push_back(meta->getNullOffset(&api.st, i));
      m_fixos.push_back((meta->getType(&api.st, i) & ~1u) == SQL_TEXT ? meta->getLength(&api.st, i) : 0);
      nulo(i, false);
    }
  }
  void nulo(unsigned i, bool nulo) {
    const short indicador = nulo ? -1 : 0;
    std::memcpy(&m_buffer[m_nulos[i]], &indicador, sizeof indicador);
  }
  template <class T>
  void valor(unsigned i, T v) {
    std::memcpy(&m_buffer[m_offsets[i]], &v, sizeof v);
  }
  void texto(unsigned i, const QByteArray& b) {
    if (m_fixos[i] > 0) {
      // A CHAR input: the text padded with blanks to its length.
      std::memset(&m_buffer[m_offsets[i]], ' ', m_fixos[i]);
      std::memcpy(&m_buffer[m_offsets[i]], b.constData(), std::min(size_t(b.size()), size_t(m_fixos[i])));
      return;
    }
    const uint16_t n = uint16_t(b.size());
    std::memcpy(&m_buffer[m_offsets[i]], &n, 2);
    std::memcpy(&m_buffer[m_offsets[i] + 2], b.constData(), size_t(n));
  }
  unsigned char* dados() { return m_buffer.data(); }

 private:
  std::vector<unsigned char> m_buffer;
  std::vector<unsigned> m_offsets;
  std::vector<unsigned> m_nulos;
  std::vector<unsigned> m_fixos;  // the length of a CHAR input, 0 for the others
};

// A prepared statement run bare, its rows fetched into a buffer.
class ConsultaDireta {
 public:
  ConsultaDireta(ApiDireta& api, const char* sql) : m_api(api) { Prepara(sql); }
  // A statement as the program writes it, its inputs named (":NOME"): each becomes a '?'.
  ConsultaDireta(ApiDireta& api, const QString& sqlDoPrograma) : m_api(api) {
    const bd::TextoSql texto = bd::TextoSql::converte(sqlDoPrograma);
    m_nomes = texto.nomes();
    Prepara(texto.sql().toUtf8().constData());
  }
  ~ConsultaDireta() {
    m_entrada->release();
    m_saida->release();
    m_stmt->free(&m_api.st);
  }
  ConsultaDireta(const ConsultaDireta&) = delete;
  ConsultaDireta& operator=(const ConsultaDireta&) = delete;
  MensagemDireta& in() { return *m_in; }
  // A named input, at every place the statement names it: a whole number or a text.
  void entrada(const QString& nome, int32_t valor) {
    for (int i = 0; i < m_nomes.size(); ++i)
      if (m_nomes[i] == nome) m_in->valor(unsigned(i), valor);
  }
  void entrada(const QString& nome, const QByteArray& texto) {
    for (int i = 0; i < m_nomes.size(); ++i)
      if (m_nomes[i] == nome) m_in->texto(unsigned(i), texto);
  }
  // Opens it and reads every column of every row (of the first `maximo`, when given) as the program
  // must (a number, a date, a text's length), nothing kept: the rows that came; what was read is
  // added to `soma`, so that two paths can be compared and nothing is left unread. `primeira`, when
  // given, receives the seconds from the opening until the first row came.
  int64_t leTudo(int64_t& soma, int64_t maximo = -1, double* primeira = nullptr) {
    Firebird::ThrowStatusWrapper& st = m_api.st;
    struct Coluna {
      unsigned tipo, deslocamento, nulo;
    };
    std::vector<Coluna> colunas;
    for (unsigned i = 0; i < m_saida->getCount(&st); ++i)
      colunas.push_back({m_saida->getType(&st, i) & ~1u, m_saida->getOffset(&st, i), m_saida->getNullOffset(&st, i)});
    QElapsedTimer relogio;
    relogio.start();
    Firebird::IResultSet* rs = m_stmt->openCursor(&st, m_api.tra, m_entrada, m_in->dados(), m_saida, 0);
    int64_t linhas = 0;
    while (linhas != maximo && rs->fetchNext(&st, m_linha.data()) == Firebird::IStatus::RESULT_OK) {
      if (linhas == 0 && primeira) *primeira = relogio.nsecsElapsed() / 1e9;
      ++linhas;
      for (const Coluna& c : colunas) {
        int16_t nulo;
        std::memcpy(&nulo, &m_linha[c.nulo], sizeof nulo);
        if (nulo) continue;
        const unsigned char* p = &m_linha[c.deslocamento];
        int64_t v = 0;
        switch (c.tipo) {
          case SQL_INT64: std::memcpy(&v, p, 8); break;
          case SQL_LONG: case SQL_TYPE_DATE: { int32_t x; std::memcpy(&x, p, 4); v = x; break; }
          case SQL_SHORT: { int16_t x; std::memcpy(&x, p, 2); v = x; break; }
          case SQL_VARYING: { uint16_t x; std::memcpy(&x, p, 2); v = x; break; }
          default: v = 1; break;
        }
        soma += v;
      }
    }
    rs->close(&st);
    return linhas;
  }
  // A column of the first row, read as a 32-bit integer (`semLinha` without a row).
  int32_t primeira(unsigned coluna = 0, int32_t semLinha = 0) {
    Firebird::IResultSet* rs = m_stmt->openCursor(&m_api.st, m_api.tra, m_entrada, m_in->dados(), m_saida, 0);
    int32_t valor = semLinha;
    if (rs->fetchNext(&m_api.st, m_linha.data()) == Firebird::IStatus::RESULT_OK)
      std::memcpy(&valor, m_linha.data() + m_saida->getOffset(&m_api.st, coluna), sizeof valor);
    rs->close(&m_api.st);
    return valor;
  }
  // Up to `maximo` rows fetched; how many came.
  int busca(int maximo) {
    Firebird::IResultSet* rs = m_stmt->openCursor(&m_api.st, m_api.tra, m_entrada, m_in->dados(), m_saida, 0);
    int n = 0;
    while (n < maximo && rs->fetchNext(&m_api.st, m_linha.data()) == Firebird::IStatus::RESULT_OK) ++n;
    rs->close(&m_api.st);
    return n;
  }
  // A whole-number column of every row, by its name (the values of its rows, in order).
  std::vector<int32_t> inteiros(const char* coluna) {
    Firebird::ThrowStatusWrapper& st = m_api.st;
    unsigned i = 0;
    while (i < m_saida->getCount(&st) && std::strcmp(m_saida->getAlias(&st, i), coluna) != 0) ++i;
    std::vector<int32_t> valores;
    if (i == m_saida->getCount(&st)) return valores;
    const unsigned deslocamento = m_saida->getOffset(&st, i);
    Firebird::IResultSet* rs = m_stmt->openCursor(&st, m_api.tra, m_entrada, m_in->dados(), m_saida, 0);
    while (rs->fetchNext(&st, m_linha.data()) == Firebird::IStatus::RESULT_OK) {
      int32_t v;
      std::memcpy(&v, &m_linha[deslocamento], sizeof v);
      valores.push_back(v);
    }
    rs->close(&st);
    return valores;
  }
  // The output buffer of the last execution and where an output column starts in it.
  const unsigned char* saida() const { return m_linha.data(); }
  unsigned deslocamentoSaida(unsigned coluna) { return m_saida->getOffset(&m_api.st, coluna); }
  // Runs the statement once (a procedure), its output into the buffer.
  void executa() { m_stmt->execute(&m_api.st, m_api.tra, m_entrada, m_in->dados(), m_saida, m_linha.data()); }

 private:
  void Prepara(const char* sql) {
    m_stmt = m_api.att->prepare(&m_api.st, m_api.tra, 0, sql, 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    m_entrada = m_stmt->getInputMetadata(&m_api.st);
    m_saida = m_stmt->getOutputMetadata(&m_api.st);
    m_in = std::make_unique<MensagemDireta>(m_api, m_entrada);
    m_linha.resize(m_saida->getMessageLength(&m_api.st));
  }

  ApiDireta& m_api;
  Firebird::IStatement* m_stmt;
  Firebird::IMessageMetadata* m_entrada;
  Firebird::IMessageMetadata* m_saida;
  std::unique_ptr<MensagemDireta> m_in;
  std::vector<unsigned char> m_linha;
  QStringList m_nomes;
};

// The bare browse: `passos` runs of a statement whose first input is a key and whose column
// `coluna` gives the next one (kept when no row comes); `direcao`, when given, is the second input.
inline double PassosDiretos(const QString& arquivo, const char* sql, unsigned coluna, int inicio, int passos,
                            const char* direcao = nullptr) {
  ApiDireta api(arquivo);
  ConsultaDireta passo(api, sql);
  if (direcao) passo.in().texto(1, direcao);
  int32_t chave = inicio;
  QElapsedTimer relogio;
  relogio.start();
  for (int i = 0; i < passos; ++i) {
    passo.in().valor(0, chave);
    chave = passo.primeira(coluna, chave);
  }
  return relogio.nsecsElapsed() / 1e9;
}

// Fetches every row of the statements, nothing more; how many rows came.
inline int64_t BuscaLinhas(ApiDireta& api, const QList<QByteArray>& consultas) {
  int64_t linhas = 0;
  for (const QByteArray& sql : consultas) {
    Firebird::IStatement* stmt =
        api.att->prepare(&api.st, api.tra, 0, sql.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    Firebird::IMessageMetadata* meta = stmt->getOutputMetadata(&api.st);
    std::vector<unsigned char> buffer(meta->getMessageLength(&api.st));
    Firebird::IResultSet* rs = stmt->openCursor(&api.st, api.tra, nullptr, nullptr, meta, 0);
    while (rs->fetchNext(&api.st, buffer.data()) == Firebird::IStatus::RESULT_OK) ++linhas;
    rs->close(&api.st);
    meta->release();
    stmt->free(&api.st);
  }
  return linhas;
}

// Runs the body of a benchmark; a failure of the database layer or of the engine is said on stderr
// and gives the exit status 1.
template <class F>
int RodaProtegido(F&& corpo) {
  try {
    return corpo();
  } catch (const bd::ErroBanco& e) {
    std::fprintf(stderr, "falha: %s\n", e.what());
  } catch (const Firebird::FbException& e) {
    char texto[1024];
    Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
    std::fprintf(stderr, "falha: %s\n", texto);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "falha: %s\n", e.what());
  }
  return 1;
}
