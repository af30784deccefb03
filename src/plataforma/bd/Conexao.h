#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace bd {

namespace interno {
struct NucleoConexao;
}
class Transacao;

// A transaction that a commit in two phases left prepared in its database, its process stopped
// between the phases (in limbo): until it is ended, what it wrote can be neither read nor changed.
struct TransacaoEmLimbo {
  int64_t numero = 0;
  QByteArray descricao;  // what its prepare recorded beside it; empty when nothing
};

// One attachment to a database file through the embedded engine, with the program's fixed
// login and UTF-8 texts. Move-only; the destructor disconnects, rolling back whatever its
// transactions left active. Repointing (another file) keeps the object: transactions and
// statements bound to it follow it, their handles released at the disconnection.
class Conexao {
 public:
  Conexao();
  explicit Conexao(const QString& arquivo);
  ~Conexao();
  Conexao(Conexao&&) noexcept;
  Conexao& operator=(Conexao&&) noexcept;
  Conexao(const Conexao&) = delete;
  Conexao& operator=(const Conexao&) = delete;

  const QString& arquivo() const;
  void defineArquivo(const QString& arquivo);  // only while disconnected
  void conecta();
  void desconecta();
  bool conectada() const;

  // Statements given only the connection work in this transaction (engine defaults).
  Transacao& transacaoPadrao();

  bool escritaForcada();  // the database's write mode
  int buffersPagina();    // pages of the cache in use for the database

  // Whether a connection of this process has the file attached.
  static bool arquivoEmUso(const QString& arquivo);
  // Runs `fecha` when the program ends (a return from main, exit), before the layer's own state
  // goes, the last registered first: owners of connections that live to the end close them there.
  static void fechaAoEncerrar(std::function<void()> fecha);
  // How the transactions in limbo of a database end, decided by whoever knows what their
  // descriptions mean. Once one is installed, each attachment first ends those of its database by
  // it (the engine lists them, at the cost of an empty transaction; nothing more is done when there
  // is none); an attachment made while a decision is taken does not. A decision that raises, or an
  // end that fails, makes the attachment fail.
  enum class Desfecho { Confirma, Desfaz };
  using DecisaoLimbo = std::function<Desfecho(const QString& arquivo, const TransacaoEmLimbo& transacao)>;
  // Answers the decision it replaces.
  static DecisaoLimbo defineDecisaoLimbo(DecisaoLimbo decisao);
  // The numbers of the transactions in limbo of a database, left as they are (no decision runs).
  static std::vector<int64_t> transacoesEmLimbo(const QString& arquivo);
  // Copies a database file: written under a temporary name beside the target and renamed over
  // it once complete, so a failure leaves no partial file and destroys nothing; a link under the
  // target's name is replaced, never written through; the file and its folder's entry are on the
  // disk when it returns. The source is checked as an attachment is (exigeConferido) and read from
  // the descriptor of that check. Refused while either file is attached here. Raises ErroBanco with
  // the reason.
  static void copiaArquivo(const QString& origem, const QString& destino);

  // The file below the program folder that the engine, a service of it or a tool is about to open by
  // its path, checked right before (ConferenciaBanco::Confere: a plain file of one name, the user's or
  // the install's, never a link or a pipe); a file outside the program folder is the user's choice.
  // Raises ErroBanco with the refusal (ErroBanco::recusado: what stands there, whose it is, what to
  // do) or the system's failure (the file is not there).
  static void exigeConferido(const QString& arquivo);

  std::shared_ptr<interno::NucleoConexao> nucleo() const { return m; }

 private:
  // Ends the database's transactions in limbo by the installed decision.
  void encerraLimbo();

  std::shared_ptr<interno::NucleoConexao> m;
};

}  // namespace bd
